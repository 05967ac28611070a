/*
 * Makes a FIFO on construction and unlinks it on destruction; where mkfifo fails, the constructor
 * throws and nothing is unlinked.
 */
#include "NamedPipe.h"

#include "Utf8Path.h"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

TNamedPipe::TNamedPipe(const std::filesystem::path& Folder, const std::string& Name)
    : Named(Utf8Of(Folder / Name)) {
  if (::mkfifo(Named.c_str(), 0600) != 0) {
    throw std::system_error(errno, std::generic_category(), "mkfifo " + Named);
  }
}

TNamedPipe::~TNamedPipe() {
  ::unlink(Named.c_str());
}
