// The transforms of x86-64 processors and the choice among them, from what
// the processor reports of itself.
#include "MD5Transforms.h"

// Defined with the vector instructions enabled, in a file of its own.
extern const TMD5Transform MD5Avx512;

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

} // namespace

// The vector transform is kept for the processors where it wins. MD5Update on
// 16 KiB runs, CPU time, median of five (md5-update-bench), on two busy
// virtual cores:
//   Intel Xeon with AVX-512 FP16 and AMX, family 6: vector 800 to 812 MB/s,
//   scalar 640 to 724 MB/s
//   AMD Zen 5, family 1Ah: vector 374 MB/s, scalar 658 MB/s
std::span<const TMD5Transform* const> MD5BuiltTransforms() {
  static constexpr const TMD5Transform* Built[] = {&MD5Scalar, &MD5Avx512};
  return Built;
}

const TMD5Transform& MD5ProcessorChoice() {
  return MD5Avx512.Runs() && !VectorStepsAreSlow() ? MD5Avx512 : MD5Scalar;
}
