// Reading the block's little-endian words in place, without copying them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the block function reads message words in host order");

[[gnu::always_inline]] inline std::uint32_t MD5BlockWord(const std::uint8_t* Block, int Index) {
  std::uint32_t Word;
  std::memcpy(&Word, Block + 4 * Index, sizeof Word);
  return Word;
}
