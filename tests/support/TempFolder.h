// A fresh folder for one test's files, removed with everything in it at the end.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class TempFolder {
public:
  TempFolder() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "velisto-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so Pattern holds the real folder's name afterwards.
    if (::mkdtemp(Pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    Root = Pattern;
  }
  ~TempFolder() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code Ignored;
    std::filesystem::remove_all(Root, Ignored);
  }
  // A copy's destructor would remove the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return Root; }
  std::string operator/(const std::string& Name) const { return (Root / Name).string(); }

  // Replaces a file of the same name and returns its full path; Out closes before the caller
  // continues.
  std::string Write(const std::string& Name, const std::vector<std::uint8_t>& Bytes) const {
    const std::string FileName = *this / Name;
    std::ofstream Out(FileName, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
    // A failed open is caught here too.
    if (!Out) {
      throw std::runtime_error("cannot write " + FileName);
    }
    return FileName;
  }

private:
  std::filesystem::path Root;
};
