#include "SystemErrorText.h"

#include "WideText.h"

#include <windows.h>

std::string SystemErrorWords(std::uint32_t Code) {
  wchar_t* Words = nullptr;
  // Language 0: the user's own, then the system's, then English.
  const DWORD Length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Words), 0, nullptr);
  std::string Text;
  if (Length > 0 && Words != nullptr) {
    Text = Utf8FromWide(std::wstring_view(Words, Length));
  }
  LocalFree(Words);
  // A code the system has no words for is still told, by its number.
  return Text.empty() ? "Error " + std::to_string(Code) : Text;
}
