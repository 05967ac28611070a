#include "MD5.h"
#include "MD5Transforms.h"

namespace {

// Chosen on first use rather than at load, so that no other module's start-up
// code can reach the transform before the choice is made.
const TMD5Transform*& Active() {
  static const TMD5Transform* Transform = &MD5ProcessorChoice();
  return Transform;
}

} // namespace

const TMD5Transform& MD5ActiveTransform() {
  return *Active();
}

void MD5ForceTransform(const TMD5Transform* Transform) {
  Active() = Transform ? Transform : &MD5ProcessorChoice();
}

void MD5Transform(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]) {
  Active()->One(State, Block);
}
