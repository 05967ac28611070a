/*
 * Reads the session's displays from the environment, picks a platform from them, and lays out the
 * argument array Qt starts with.
 */
#include "ToolkitArguments.h"

#include <cstdlib>

namespace {

// A variable set to nothing counts as not set.
bool Named(const char* Value) {
  return Value && *Value;
}

} // namespace

TSessionDisplays SessionDisplays() {
  return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

std::optional<std::string> DisplayPlatform(const TSessionDisplays& Session) {
  if (Named(Session.QtPlatform)) {
    return std::nullopt;
  }
  if (Named(Session.XDisplay)) {
    return "xcb";
  }
  if (Named(Session.WaylandDisplay)) {
    return "wayland";
  }
  return std::nullopt;
}

TToolkitArguments::TToolkitArguments(const char* ProgramName,
                                     const std::optional<std::string>& Platform) {
  Texts.emplace_back(ProgramName ? ProgramName : "");
  if (Platform) {
    Texts.emplace_back("-platform");
    Texts.push_back(*Platform);
  }
  // Taken only once Texts is complete: growing it may move the strings, and short ones can hold
  // their characters inside themselves.
  for (std::string& Text : Texts) {
    Pointers.push_back(Text.data());
  }
  ArgumentCount = static_cast<int>(Texts.size());
  Pointers.push_back(nullptr);
}
