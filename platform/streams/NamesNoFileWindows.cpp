#include "NamesNoFile.h"

#include "WidePath.h"

#include <optional>

#include <windows.h>

namespace {

// The path's attributes, or none with the system's reason in Code.
std::optional<DWORD> AttributesOf(const std::string& Path, DWORD& Code) {
  const std::optional<TWidePath> Wide = WidePathOf(Path);
  if (!Wide || Wide->Device) {
    // For the file stream to refuse, saying why.
    Code = ERROR_INVALID_NAME;
    return std::nullopt;
  }
  const DWORD Attributes = GetFileAttributesW(Wide->ForCalls.c_str());
  if (Attributes == INVALID_FILE_ATTRIBUTES) {
    Code = GetLastError();
    return std::nullopt;
  }
  return Attributes;
}

} // namespace

bool NamesNoFile(const std::string& Path) {
  // An empty path names nothing, as on POSIX systems, though it is no name
  // the system can make whole.
  if (Path.empty()) {
    return true;
  }
  DWORD Code = NO_ERROR;
  const std::optional<DWORD> Attributes = AttributesOf(Path, Code);
  if (!Attributes) {
    return Code == ERROR_FILE_NOT_FOUND || Code == ERROR_PATH_NOT_FOUND;
  }
  return (*Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool NamesFolder(const std::string& Path) {
  DWORD Code = NO_ERROR;
  const std::optional<DWORD> Attributes = AttributesOf(Path, Code);
  return Attributes && (*Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
