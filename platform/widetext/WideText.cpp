/*
 * Converts text between UTF-8 and UTF-16 with two system calls each way: the first measures, the
 * second fills a string of just that length.
 */
#include "WideText.h"

#include <windows.h>

std::optional<std::wstring> WideFromUtf8(std::string_view Text) {
  // The system call rejects a length of 0, so without this an empty text would be taken for
  // invalid UTF-8.
  if (Text.empty()) {
    return std::wstring();
  }
  const int Size = static_cast<int>(Text.size());
  const int Length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), Size, nullptr, 0);
  if (Length <= 0) {
    return std::nullopt;
  }
  // Length counts UTF-16 units, not bytes: the two bytes of "é" make one.
  std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), Size, Wide.data(), Length);
  return Wide;
}

std::string Utf8FromWide(std::wstring_view Text) {
  if (Text.empty()) {
    return std::string();
  }
  const int Size = static_cast<int>(Text.size());
  const int Length =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
  if (Length <= 0) {
    return std::string();
  }
  std::string Narrow(static_cast<std::size_t>(Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Narrow.data(), Length, nullptr, nullptr);
  return Narrow;
}
