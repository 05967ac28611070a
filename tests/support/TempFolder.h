// A fresh folder for one test's files, removed with everything in it at the end.
#pragma once

#include "Utf8Path.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
public:
  // A random name that no other test, run beside this one, has taken: the
  // folder is made only where nothing of that name is yet, and only its
  // owner may look into it.
  TempFolder() {
    const std::filesystem::path Base = std::filesystem::temp_directory_path();
    std::random_device Seed;
    std::mt19937_64 Draw((static_cast<std::uint64_t>(Seed()) << 32) ^ Seed());
    static constexpr char Letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int Tries = 0; Tries < 100; ++Tries) {
      std::string Name = "velisto-test-";
      for (int Letter = 0; Letter < 10; ++Letter) {
        Name += Letters[Draw() % (sizeof Letters - 1)];
      }
      std::error_code Error;
      if (std::filesystem::create_directory(Base / Name, Error)) {
        Root = Base / Name;
        std::filesystem::permissions(Root, std::filesystem::perms::owner_all, Error);
        return;
      }
      if (Error) {
        break;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(Root, Ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return Root; }
  // The path of Name (UTF-8) in the folder, in UTF-8, as Velisto takes it.
  std::string operator/(const std::string& Name) const { return Utf8Of(Root / PathOfUtf8(Name)); }

  std::string Write(const std::string& Name, const std::vector<std::uint8_t>& Bytes) const {
    const std::string FileName = *this / Name;
    std::ofstream Out(PathOfUtf8(FileName), std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
    if (!Out) {
      throw std::runtime_error("cannot write " + FileName);
    }
    return FileName;
  }

private:
  std::filesystem::path Root;
};
