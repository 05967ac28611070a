// Windows' key messages as the window's rules name keys.
#pragma once

#include "Keys.h"

#include <cstdint>

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN, with the modifiers held as it
// came: Return on the keypad (an extended key) is Enter.
TKeys KeysOf(std::uintptr_t WParam, std::intptr_t LParam);
bool IsModifierKey(std::uintptr_t VirtualKey);
