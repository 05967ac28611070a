// Linux tells each descriptor of a process, with the file it is open on and
// its offset, under /proc/self.
#include "OpenHandles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::size_t OpenFileCount() {
  std::size_t Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++Count;
  }
  // Includes the descriptor the iteration itself has open on the folder, so compare two counts
  // rather than rely on one.
  return Count;
}

bool HoldsOpen(const std::string& Path) {
  for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code Error;
    // The link holds an absolute path with symbolic links resolved, so Path must be given that
    // way. A link that cannot be read gives an empty path.
    if (std::filesystem::read_symlink(Entry.path(), Error) == Path) {
      return true;
    }
  }
  return false;
}

std::int64_t ReadingOffset(const std::string& Path) {
  for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code Error;
    if (std::filesystem::read_symlink(Entry.path(), Error) != Path) {
      continue;
    }
    std::ifstream Info("/proc/self/fdinfo/" + Entry.path().filename().string());
    std::string Field;
    std::int64_t Offset = -1;
    while (Info >> Field) {
      // Reads word by word: after "pos:" the next word is the offset, so "pos: 4096" returns 4096.
      if (Field == "pos:" && Info >> Offset) {
        return Offset;
      }
    }
  }
  return -1;
}
