#include "CommandLine.h"

#include "WideText.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

std::vector<std::string> ProgramArguments(int, char**) {
  int Count = 0;
  wchar_t** Values = CommandLineToArgvW(GetCommandLineW(), &Count);
  std::vector<std::string> Arguments;
  for (int At = 1; Values != nullptr && At < Count; ++At) {
    Arguments.push_back(Utf8FromWide(Values[At]));
  }
  LocalFree(Values);
  return Arguments;
}

void UseByteExactOutput() {
  (void)_setmode(_fileno(stdout), _O_BINARY);
  (void)_setmode(_fileno(stderr), _O_BINARY);
}

// The C library writes bytes in the console's code page, which cannot show
// every name, and changing that page would outlast the program if it were
// stopped: a console is given the characters themselves.
bool WriteText(std::FILE* Stream, std::string_view Text) {
  const auto Console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Stream)));
  DWORD Mode = 0;
  const std::optional<std::wstring> Wide =
      GetConsoleMode(Console, &Mode) ? WideFromUtf8(Text) : std::nullopt;
  if (!Wide) {
    (void)std::fwrite(Text.data(), 1, Text.size(), Stream);
    return true;
  }
  std::fflush(Stream);
  const wchar_t* Next = Wide->data();
  std::size_t Left = Wide->size();
  while (Left > 0) {
    DWORD Written = 0;
    const auto Now = static_cast<DWORD>(std::min<std::size_t>(Left, 1 << 14));
    if (!WriteConsoleW(Console, Next, Now, &Written, nullptr) || Written == 0) {
      return false;
    }
    Next += Written;
    Left -= Written;
  }
  return true;
}

bool NamesMayHoldEscapedCharacters() {
  return false;
}
