// Holds a file open for writing, letting others only read it, as a program
// that is writing it would, until its standard input ends: the file Velisto
// then cannot read whole, whose error says so.
//   hold-for-writing PATH
// Prints "held|TEXT" once it holds it: TEXT, the system's words for the
// error a reader then meets (a sharing violation), in the user's language.
#include "WideText.h"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int Count, wchar_t** Arguments) {
  if (Count != 2) {
    std::fputs("usage: hold-for-writing PATH\n", stderr);
    return 2;
  }
  HANDLE File = CreateFileW(Arguments[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "cannot open it for writing: error %lu\n", GetLastError());
    return 1;
  }
  wchar_t Text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 ERROR_SHARING_VIOLATION, 0, Text, 512, nullptr);
  std::string Line = Utf8FromWide(Text);
  while (!Line.empty() && (Line.back() == '\n' || Line.back() == '\r' || Line.back() == ' ')) {
    Line.pop_back();
  }
  std::printf("held|%s\n", Line.c_str());
  std::fflush(stdout);
  char Byte;
  DWORD Read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &Byte, 1, &Read, nullptr) && Read == 1) {
  }
  CloseHandle(File);
  return 0;
}
