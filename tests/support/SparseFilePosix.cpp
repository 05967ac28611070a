/*
 * Empties or creates the file first, so that growing it afterwards leaves only a hole, no old
 * bytes.
 */
#include "SparseFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

void MakeSparseFile(const std::string& Path, std::uintmax_t Size) {
  if (!std::ofstream(Path, std::ios::binary | std::ios::trunc)) {
    throw std::system_error(std::make_error_code(std::errc::io_error), "cannot create " + Path);
  }
  std::filesystem::resize_file(Path, Size);
}
