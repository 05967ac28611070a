// Velisto takes paths as UTF-8 on every system, while std::filesystem reads
// and writes a narrow string in the ANSI code page on Windows: a test that
// hands a path to Velisto, or makes one of a name it is given, converts
// through UTF-8 so that a name that is not ASCII means the same file on
// both sides.
#pragma once

#include <filesystem>
#include <string>

inline std::string Utf8Of(const std::filesystem::path& Path) {
  const std::u8string Text = Path.u8string();
  return {Text.begin(), Text.end()};
}

inline std::filesystem::path PathOfUtf8(const std::string& Text) {
  return std::filesystem::path(std::u8string(Text.begin(), Text.end()));
}
