/*
 * Asks stat once per call, which follows symbolic links: a link to a folder counts as a folder, a
 * dangling one as no file.
 */
#include "NamesNoFile.h"

#include <cerrno>

#include <sys/stat.h>

bool NamesNoFile(const std::string& Path) {
  struct stat Status = {};
  if (stat(Path.c_str(), &Status) != 0) {
    return errno == ENOENT || errno == ENOTDIR;
  }
  return S_ISDIR(Status.st_mode);
}

bool NamesFolder(const std::string& Path) {
  struct stat Status = {};
  return stat(Path.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}
