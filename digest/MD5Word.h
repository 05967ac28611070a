// Reading the block's words where they lie: one plain load each on a
// little-endian processor (the memcpy is how C++ says so without aliasing
// the bytes), put together byte by byte elsewhere.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The words are little-endian by definition, whatever the processor's own
// order. On a little-endian processor a word is one plain load; elsewhere it
// is put together low byte first.
[[gnu::always_inline]] inline std::uint32_t MD5BlockWord(const std::uint8_t* Block, int Index) {
  const std::uint8_t* Bytes = Block + 4 * Index;
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t Word;
    std::memcpy(&Word, Bytes, sizeof Word);
    return Word;
  } else {
    return std::uint32_t{Bytes[0]} | std::uint32_t{Bytes[1]} << 8 | std::uint32_t{Bytes[2]} << 16 |
           std::uint32_t{Bytes[3]} << 24;
  }
}
