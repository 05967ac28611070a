/*
 * Arguments and output pass through as raw bytes, with no conversion.
 */
#include "CommandLine.h"

std::vector<std::string> ProgramArguments(int Count, char** Values) {
  // With Count 0, Values + 1 would lie past Values + Count.
  return Count > 1 ? std::vector<std::string>(Values + 1, Values + Count)
                   : std::vector<std::string>();
}

// Bytes go out as they are.
void UseByteExactOutput() {}

bool WriteText(std::FILE* Stream, std::string_view Text) {
  (void)std::fwrite(Text.data(), 1, Text.size(), Stream);
  return true;
}

bool NamesMayHoldEscapedCharacters() {
  return true;
}
