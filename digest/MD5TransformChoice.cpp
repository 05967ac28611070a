#include "MD5.h"
#include "MD5Transforms.h"

namespace {

TMD5TransformFunc ProcessorChoice() {
  return MD5CpuHasAvx512() ? MD5TransformAvx512 : MD5TransformScalar;
}

// Chosen on first use rather than at load, so that no other module's start-up
// code can reach the transform before the choice is made.
TMD5TransformFunc& Active() {
  static TMD5TransformFunc Transform = ProcessorChoice();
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

TMD5TransformFunc MD5ActiveTransform() {
  return Active();
}

void MD5ForceTransform(TMD5TransformFunc Transform) {
  Active() = Transform ? Transform : ProcessorChoice();
}

void MD5Transform(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]) {
  Active()(State, Block);
}
