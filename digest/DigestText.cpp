/*
 * Writes a digest as uppercase hex.
 */
#include "MD5.h"

std::string DigestText(const TDigestBytes& Digest) {
  static constexpr char HexDigits[] = "0123456789ABCDEF";
  std::string Text(2 * Digest.size(), '0');
  for (std::size_t I = 0; I < Digest.size(); ++I) {
    // 0x3A at index 1 puts '3' at 2, 'A' at 3.
    Text[2 * I] = HexDigits[Digest[I] >> 4];
    Text[2 * I + 1] = HexDigits[Digest[I] & 0xF];
  }
  return Text;
}
