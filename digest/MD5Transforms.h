// The block functions behind MD5Transform and the choice among them. Which
// ones a build holds depends on the processor family it is built for; the
// portable one is always there. The choice is made once, from what the
// processor reports; tests and benchmarks may force one to check that all
// give the same results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Compresses Count blocks of Data, each first copied into Block, the
// context's own block, and compressed from there. Keeping the chaining value
// in registers from one block to the next saves a store and reload per block
// on the critical path.
using TMD5BlocksFunc = void (*)(std::uint32_t (&State)[4], std::uint8_t (&Block)[64],
                                const std::uint8_t* Data, std::size_t Count);

struct TMD5Transform {
  const char* Name;
  // Whether this processor has the instructions (and the operating system
  // keeps their registers).
  bool (*Runs)();
  void (*One)(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);
  TMD5BlocksFunc Blocks;
};

// The portable transform, for every processor.
extern const TMD5Transform MD5Scalar;

// Every transform this build holds, the portable one first.
std::span<const TMD5Transform* const> MD5BuiltTransforms();
// The fastest of them that this processor runs.
const TMD5Transform& MD5ProcessorChoice();

// The transform MD5Transform and MD5Update run now, in the whole process.
const TMD5Transform& MD5ActiveTransform();
// Forces a transform on every thread of the process, for the tests and the
// benchmark; passing nullptr restores the processor's choice. Safe to call
// while other threads hash, which then run either transform.
void MD5ForceTransform(const TMD5Transform* Transform);
