// What a screen reader is told of a box: Windows' own accessible object for
// its window, with the name and the description the box gives. Windows'
// annotations (IAccPropServices) say the same, but Wine has them as stubs.
#pragma once

#include <cstdint>
#include <string>

struct HWND__;

// The answer to WM_GETOBJECT for the box's client object, or 0 for Windows
// to make its own.
std::intptr_t AccessibleBoxObject(HWND__* Box, std::uintptr_t WParam, const std::string& Name,
                                  const std::string& Description);
