#include "CommandLine.h"

#include "WideText.h"

#include <cstdio>
#include <cstdlib>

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

namespace {

UINT ConsoleCodePageBefore = 0;

void GiveTheConsoleItsCodePageBack() {
  SetConsoleOutputCP(ConsoleCodePageBefore);
}

} // namespace

void UseUtf8Output() {
  (void)_setmode(_fileno(stdout), _O_BINARY);
  (void)_setmode(_fileno(stderr), _O_BINARY);
  // A console shows bytes in its own code page: UTF-8 while this program
  // writes, then the user's own again.
  DWORD Mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &Mode) ||
      GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &Mode)) {
    ConsoleCodePageBefore = GetConsoleOutputCP();
    if (ConsoleCodePageBefore != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
      std::atexit(GiveTheConsoleItsCodePageBack);
    }
  }
}

bool NamesMayHoldEscapedCharacters() {
  return false;
}
