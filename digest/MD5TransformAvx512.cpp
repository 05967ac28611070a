// The block function on one lane of AVX-512VL registers. A three-input logic
// instruction computes each round's function in one step and a vector rotate
// replaces the shift pair, so every step's critical path is four one-cycle
// instructions: logic, add, rotate, add. As in the scalar transform, the
// message word and constant enter the accumulator before b does, and an empty
// asm statement keeps the compiler from reassociating them.

#include "MD5Transforms.h"
#include "MD5Word.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace {

using u32 = std::uint32_t;

// Truth tables of F, G, H and I for the logic instruction, with the inputs
// x, y, z standing for the patterns 0xF0, 0xCC and 0xAA.
constexpr int TableF = 0xCA; // (x and y) or (not x and z)
constexpr int TableG = 0xE4; // (x and z) or (y and not z)
constexpr int TableH = 0x96; // x xor y xor z
constexpr int TableI = 0x39; // y xor (x or not z)

template <int Table>
[[gnu::always_inline]] inline void Step(__m128i& a, __m128i b, __m128i c, __m128i d, u32 Sum,
                                        std::uint8_t s) {
  a = _mm_add_epi32(a, _mm_cvtsi32_si128(static_cast<int>(Sum)));
  asm("" : "+v"(a));
  a = _mm_add_epi32(a, _mm_ternarylogic_epi32(b, c, d, Table));
  a = _mm_add_epi32(b, _mm_rolv_epi32(a, _mm_cvtsi32_si128(s)));
}

[[gnu::always_inline]] inline void FF(__m128i& a, __m128i b, __m128i c, __m128i d, u32 Sum,
                                      std::uint8_t s) {
  Step<TableF>(a, b, c, d, Sum, s);
}
[[gnu::always_inline]] inline void GG(__m128i& a, __m128i b, __m128i c, __m128i d, u32 Sum,
                                      std::uint8_t s) {
  Step<TableG>(a, b, c, d, Sum, s);
}
[[gnu::always_inline]] inline void HH(__m128i& a, __m128i b, __m128i c, __m128i d, u32 Sum,
                                      std::uint8_t s) {
  Step<TableH>(a, b, c, d, Sum, s);
}
[[gnu::always_inline]] inline void II(__m128i& a, __m128i b, __m128i c, __m128i d, u32 Sum,
                                      std::uint8_t s) {
  Step<TableI>(a, b, c, d, Sum, s);
}

[[gnu::always_inline]] inline __m128i Lane(u32 Word) {
  return _mm_cvtsi32_si128(static_cast<int>(Word));
}
[[gnu::always_inline]] inline u32 Word(__m128i Lane) {
  return static_cast<u32>(_mm_cvtsi128_si32(Lane));
}

[[gnu::always_inline]] inline void Compress(__m128i (&Chain)[4], const std::uint8_t* Block) {
  const auto X = [Block](int Index) { return MD5BlockWord(Block, Index); };
  __m128i a = Chain[0], b = Chain[1], c = Chain[2], d = Chain[3];

#include "MD5Steps.inc"

  Chain[0] = _mm_add_epi32(Chain[0], a);
  Chain[1] = _mm_add_epi32(Chain[1], b);
  Chain[2] = _mm_add_epi32(Chain[2], c);
  Chain[3] = _mm_add_epi32(Chain[3], d);
}

void Load(__m128i (&Chain)[4], const std::uint32_t (&State)[4]) {
  for (int i = 0; i < 4; ++i)
    Chain[i] = Lane(State[i]);
}

void Store(std::uint32_t (&State)[4], const __m128i (&Chain)[4]) {
  for (int i = 0; i < 4; ++i)
    State[i] = Word(Chain[i]);
}

void TransformOne(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]) {
  __m128i Chain[4];
  Load(Chain, State);
  Compress(Chain, Block);
  Store(State, Chain);
}

void TransformBlocks(std::uint32_t (&State)[4], std::uint8_t (&Block)[64], const std::uint8_t* Data,
                     std::size_t Count) {
  __m128i Chain[4];
  Load(Chain, State);
  for (; Count > 0; --Count, Data += 64) {
    std::memcpy(Block, Data, 64);
    Compress(Chain, Block);
  }
  Store(State, Chain);
}

// GCC's check also asks the operating system whether it saves the wide
// registers, so a processor with the instructions but a kernel without the
// support takes the portable path.
bool Runs() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}

} // namespace

extern const TMD5Transform MD5Avx512;
const TMD5Transform MD5Avx512 = {"Avx512", Runs, TransformOne, TransformBlocks};
