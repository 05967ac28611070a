// A path as Windows' file calls take it: whole, and free of the old limit of
// 260 characters.
#pragma once

#include <optional>
#include <string>

struct TWidePath {
  // The full path as the user would write it (GetFullPathNameW), for
  // messages.
  std::wstring Full;
  // The same with the \\?\ prefix where it has none, so that no length
  // limit applies; for the calls.
  std::wstring ForCalls;
  // It names a device rather than a file on a drive or a share: NUL, CON,
  // COM1, \\.\PhysicalDrive0, \\.\pipe\..., a server's \\host\pipe\...
  // or \\host\mailslot\... Opening such a thing may itself
  // do something (a serial line's signals, a pipe's server taking a
  // client), so it is refused before it is opened.
  bool Device = false;
};

// None where Path is not valid UTF-8 or the system cannot make it whole.
std::optional<TWidePath> WidePathOf(const std::string& Path);
