/*
 * Returns fixed English texts, those strerror commonly gives for ENOENT, EISDIR, EINVAL and EBADF.
 */
#include "SystemReasons.h"

std::string NoSuchFileReason() {
  return "No such file or directory";
}

std::string FolderReason() {
  return "Is a directory";
}

std::string InvalidModeReason() {
  return "Invalid argument";
}

std::string NotOpenForReadingReason() {
  return "Bad file descriptor";
}
