/*
 * Owns the argument strings and builds over them the pointer array Qt takes.
 */
#include "ToolkitArguments.h"

TToolkitArguments::TToolkitArguments(const char* ProgramName,
                                     const std::optional<std::string>& Platform) {
  Texts.emplace_back(ProgramName ? ProgramName : "");
  if (Platform) {
    Texts.emplace_back("-platform");
    Texts.push_back(*Platform);
  }
  // Only once Texts is complete, as its growth could move the characters.
  for (std::string& Text : Texts) {
    Pointers.push_back(Text.data());
  }
  ArgumentCount = static_cast<int>(Texts.size());
  Pointers.push_back(nullptr);
}
