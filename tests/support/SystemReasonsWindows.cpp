#include "SystemReasons.h"

#include "SystemErrorText.h"

#include <windows.h>

std::string NoSuchFileReason() {
  return SystemErrorText(ERROR_FILE_NOT_FOUND);
}

// Windows' own words for a folder opened as a file are those of any denied
// access; Velisto says what it is instead.
std::string FolderReason() {
  return "A folder, not a file";
}

std::string InvalidModeReason() {
  return SystemErrorText(ERROR_INVALID_PARAMETER);
}

std::string NotOpenForReadingReason() {
  return SystemErrorText(ERROR_ACCESS_DENIED);
}
