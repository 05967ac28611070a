// The command line Qt is started with. The program takes no arguments, and
// Qt would act on its own options among them (-geometry, -reverse,
// -qwindowtitle, -platform ...): it gets the program's name alone, and the
// display platform the session calls for.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The displays a session names.
struct TSessionDisplays {
  const char* QtPlatform = nullptr;     // QT_QPA_PLATFORM
  const char* XDisplay = nullptr;       // DISPLAY
  const char* WaylandDisplay = nullptr; // WAYLAND_DISPLAY
};

// The displays the environment names.
TSessionDisplays SessionDisplays();

// Which of Qt's display platforms to ask for; none leaves the choice to Qt.
// Where an X display is at hand, X: there the window and the dialog stand
// where the program puts them, which a Wayland compositor does not allow. A
// Wayland session without one gets Wayland. A platform named in
// QT_QPA_PLATFORM stays the user's choice, and Qt's own default stands where
// there is no display.
std::optional<std::string> DisplayPlatform(const TSessionDisplays& Session);

class TToolkitArguments {
public:
  TToolkitArguments(const char* ProgramName, const std::optional<std::string>& Platform);
  TToolkitArguments(const TToolkitArguments&) = delete;
  TToolkitArguments& operator=(const TToolkitArguments&) = delete;

  // As Qt takes them, argv-style and null-terminated; they live as long as
  // this object, and Qt may take some out.
  int& Count() { return ArgumentCount; }
  char** Values() { return Pointers.data(); }

private:
  std::vector<std::string> Texts;
  std::vector<char*> Pointers;
  int ArgumentCount = 0;
};
