#pragma once

#include <string>

// The text the error box shows for an error's message: a full stop is added
// when the last character's code is above that of the full stop, so a message
// ending in a full stop, a blank or another character of code 46 or below
// stays as it is.
std::string MessageWithFullStop(std::string Message);
