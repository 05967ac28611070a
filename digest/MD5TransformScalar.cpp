// The portable block function. MD5's 64 steps are one strict dependency
// chain, each needing the word the step before produced, and each block needs
// the chaining value the block before left: nothing of one message can be
// computed side by side. Vector lanes pay off only across several messages
// digested at once, which a stream digest never has; what a block function
// can do is shorten each step. Each step's critical path runs through b, the
// word the previous step produced; everything that does not depend on b is
// added into the accumulator first, and an empty asm statement pins that
// order, because the compiler would otherwise reassociate the additions and
// put b's term back at the front of the chain.

#include "MD5Transforms.h"
#include "MD5Word.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using u32 = std::uint32_t;

[[gnu::always_inline]] inline void Settle(u32& Word) {
  asm("" : "+r"(Word));
}

[[gnu::always_inline]] inline void Finish(u32& a, u32 b, u32 Mixed, std::uint8_t s) {
  a = b + std::rotl(a + Mixed, s);
}

// F(x, y, z) = z xor (x and (y xor z))
[[gnu::always_inline]] inline void FF(u32& a, u32 b, u32 c, u32 d, u32 Sum, std::uint8_t s) {
  a += Sum;
  Settle(a);
  Finish(a, b, d ^ (b & (c ^ d)), s);
}

// G(x, y, z) = (x and z) + (y and not z): the two terms share no bit, so the
// one without b joins the accumulator early.
[[gnu::always_inline]] inline void GG(u32& a, u32 b, u32 c, u32 d, u32 Sum, std::uint8_t s) {
  a += Sum + (c & ~d);
  Settle(a);
  Finish(a, b, b & d, s);
}

// H(x, y, z) = x xor y xor z
[[gnu::always_inline]] inline void HH(u32& a, u32 b, u32 c, u32 d, u32 Sum, std::uint8_t s) {
  a += Sum;
  Settle(a);
  Finish(a, b, b ^ c ^ d, s);
}

// I(x, y, z) = y xor (x or not z)
[[gnu::always_inline]] inline void II(u32& a, u32 b, u32 c, u32 d, u32 Sum, std::uint8_t s) {
  a += Sum;
  Settle(a);
  Finish(a, b, c ^ (b | ~d), s);
}

[[gnu::always_inline]] inline void Compress(u32 (&State)[4], const std::uint8_t* Block) {
  const auto X = [Block](int Index) { return MD5BlockWord(Block, Index); };
  u32 a = State[0], b = State[1], c = State[2], d = State[3];

#include "MD5Steps.inc"

  State[0] += a;
  State[1] += b;
  State[2] += c;
  State[3] += d;
}

void TransformOne(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]) {
  Compress(State, Block);
}

void TransformBlocks(std::uint32_t (&State)[4], std::uint8_t (&Block)[64], const std::uint8_t* Data,
                     std::size_t Count) {
  u32 Chain[4] = {State[0], State[1], State[2], State[3]};
  for (; Count > 0; --Count, Data += 64) {
    std::memcpy(Block, Data, 64);
    Compress(Chain, Block);
  }
  std::memcpy(State, Chain, sizeof Chain);
}

bool Runs() {
  return true;
}

} // namespace

const TMD5Transform MD5Scalar = {"Scalar", Runs, TransformOne, TransformBlocks};
