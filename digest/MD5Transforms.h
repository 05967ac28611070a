// The block functions behind MD5Transform, one per instruction set, and the
// choice among them. The choice is made once, from what the processor
// reports; tests and benchmarks may force one to check both give the same.
#pragma once

#include <cstdint>

using TMD5TransformFunc = void (*)(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);

void MD5TransformScalar(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);
void MD5TransformAvx512(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);

bool MD5CpuHasAvx512();
// The transform MD5Transform runs now.
TMD5TransformFunc MD5ActiveTransform();
// Forces a transform; passing nullptr restores the processor's choice.
void MD5ForceTransform(TMD5TransformFunc Transform);
