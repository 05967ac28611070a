// How a modal dialog or box is run: Show runs it and returns whether it was
// accepted. The application object runs each one, as the controls do not
// know it.
#pragma once

#include <functional>

using TModalRunner = std::function<bool(const std::function<bool()>& Show)>;
