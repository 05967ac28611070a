#include "MD5.h"
#include "MD5Transforms.h"

namespace {

// AMD's family 1Ah cores take two cycles for each vector integer operation,
// where earlier cores and Intel's take one; there every step of the vector
// transform costs twice its scalar counterpart, so the scalar one is faster.
bool VectorStepsAreSlow() {
  __builtin_cpu_init();
  unsigned Eax, Ebx, Ecx, Edx;
  __asm__("cpuid" : "=a"(Eax), "=b"(Ebx), "=c"(Ecx), "=d"(Edx) : "a"(1), "c"(0));
  const unsigned Family = ((Eax >> 8) & 0xF) + (((Eax >> 8) & 0xF) == 0xF ? (Eax >> 20) & 0xFF : 0);
  return __builtin_cpu_is("amd") && Family >= 0x1A;
}

const TMD5Transform& ProcessorChoice() {
  return MD5CpuHasAvx512() && !VectorStepsAreSlow() ? MD5Avx512 : MD5Scalar;
}

// Chosen on first use rather than at load, so that no other module's start-up
// code can reach the transform before the choice is made.
const TMD5Transform*& Active() {
  static const TMD5Transform* Transform = &ProcessorChoice();
  return Transform;
}

} // namespace

bool MD5CpuHasAvx512() {
  // GCC's check also asks the operating system whether it saves the wide
  // registers, so a processor with the instructions but a kernel without the
  // support takes the scalar path.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}

const TMD5Transform& MD5ActiveTransform() {
  return *Active();
}

void MD5ForceTransform(const TMD5Transform* Transform) {
  Active() = Transform ? Transform : &ProcessorChoice();
}

void MD5Transform(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]) {
  Active()->One(State, Block);
}
