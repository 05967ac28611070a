// Which of Qt's display platforms the program asks for. Where an X display
// is at hand, X: there the window and the dialog stand where the program
// puts them, which a Wayland compositor does not allow. A Wayland session
// without one gets Wayland. A platform named in QT_QPA_PLATFORM stays the
// user's choice, and Qt's own default stands where there is no display.
#pragma once

#include <optional>
#include <string>

struct TSessionDisplays {
  const char* QtPlatform = nullptr;     // QT_QPA_PLATFORM
  const char* XDisplay = nullptr;       // DISPLAY
  const char* WaylandDisplay = nullptr; // WAYLAND_DISPLAY
};

// The displays the environment names.
TSessionDisplays SessionDisplays();

// The platform to ask Qt for; none to leave the choice to Qt.
std::optional<std::string> DisplayPlatform(const TSessionDisplays& Session);
