// What the application object shows of an error that left an event handler,
// the same on every toolkit.
#pragma once

#include <exception>
#include <string>

// The error's own message, or "Unknown error" for what is no std::exception.
std::string MessageOf(const std::exception_ptr& Error);

// The text the error box shows for an error's message: a full stop is added
// when the last character's code is above that of the full stop, so a message
// ending in a full stop, a blank or another character of code 46 or below
// stays as it is.
std::string MessageWithFullStop(std::string Message);
