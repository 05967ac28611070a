// Prints the digest text of each file named on the command line, computed
// exactly as the window computes it, for scripts and benchmarks.
#include "MD5.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Fully buffered: with thousands of small files, a write per line would cost
// more than hashing them.
char OutputBuffer[1 << 16];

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
      std::printf("%s  %s\n", Text.c_str(), Args[I]);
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
