// Prints the digest text of each file named on the command line, computed
// exactly as the window computes it, for scripts and benchmarks. Each line is
// "<digest text>  <name>", as md5sum writes its lines.
#include "StreamDigest.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

// Fully buffered: with thousands of small files, a write per line would cost
// more than hashing them.
char OutputBuffer[1 << 16];

// A name holding a backslash or a line break is written as md5sum writes it:
// the line starts with a backslash, and "\\", "\n" and "\r" stand for those
// characters, so that every file stays one line for scripts.
void PrintLine(const std::string& Text, const char* Name) {
  const bool Escaped = std::strpbrk(Name, "\\\n\r") != nullptr;
  std::printf("%s%s  ", Escaped ? "\\" : "", Text.c_str());
  for (const char* Next = Name; *Next != '\0'; ++Next) {
    switch (*Next) {
    case '\\':
      std::fputs("\\\\", stdout);
      break;
    case '\n':
      std::fputs("\\n", stdout);
      break;
    case '\r':
      std::fputs("\\r", stdout);
      break;
    default:
      std::putchar(*Next);
    }
  }
  std::putchar('\n');
}

} // namespace

int main(int ArgCount, char** Args) {
  if (ArgCount < 2) {
    std::fputs("usage: digest-file FILE...\n", stderr);
    return 2;
  }
  std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);

  int Status = 0;
  for (int I = 1; I < ArgCount; ++I) {
    try {
      const std::string Text = FileDigestText(Args[I], ReadSharedForReading);
      PrintLine(Text, Args[I]);
    } catch (const std::exception& Error) {
      // Keeps the lines in order when both streams go to the same place.
      std::fflush(stdout);
      std::fprintf(stderr, "digest-file: %s\n", Error.what());
      Status = 1;
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("digest-file: cannot write the output");
    return 1;
  }
  return Status;
}
