// The block functions behind MD5Transform, one per instruction set, and the
// choice among them. The choice is made once, from what the processor
// reports; tests and benchmarks may force one to check both give the same.
#pragma once

#include <cstddef>
#include <cstdint>

// Compresses Count blocks of Data, each first copied into Block, the
// context's own block, and compressed from there. Keeping the chaining value
// in registers from one block to the next saves a store and reload per block
// on the critical path.
using TMD5BlocksFunc = void (*)(std::uint32_t (&State)[4], std::uint8_t (&Block)[64],
                                const std::uint8_t* Data, std::size_t Count);

struct TMD5Transform {
  const char* Name;
  void (*One)(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);
  TMD5BlocksFunc Blocks;
};

extern const TMD5Transform MD5Scalar;
extern const TMD5Transform MD5Avx512;

// True where the processor has AVX-512VL and the operating system keeps its
// registers.
bool MD5CpuHasAvx512();
// The transform MD5Transform and MD5Update run now.
const TMD5Transform& MD5ActiveTransform();
// Forces a transform; passing nullptr restores the processor's choice.
void MD5ForceTransform(const TMD5Transform* Transform);
