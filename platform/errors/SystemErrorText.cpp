/*
 * Trims the system's words for an error code so that they can end a sentence.
 */
#include "SystemErrorText.h"

std::string FittedReason(std::string Text) {
  if (Text.size() > 256) {
    Text.resize(256);
  }
  while (!Text.empty()) {
    // Read as unsigned, so UTF-8 bytes above 127 count as text, not as negative values below the
    // blank.
    const auto Last = static_cast<unsigned char>(Text.back());
    if (Last > ' ' && Last != '.' && Last != 0x7F) {
      break;
    }
    Text.pop_back();
  }
  return Text;
}

std::string SystemErrorText(std::uint32_t Code) {
  return FittedReason(SystemErrorWords(Code));
}
