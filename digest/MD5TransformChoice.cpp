#include "MD5.h"
#include "MD5Transforms.h"

#include <atomic>

namespace {

// Chosen on first use rather than at load, so that no other module's start-up
// code can reach the transform before the choice is made. Process-wide, and
// read by every hashing thread: an atomic, so that a test or benchmark that
// forces another transform never tears a read; relaxed, as nothing else is
// published with it and a read costs a plain load.
std::atomic<const TMD5Transform*>& Active() {
  static std::atomic<const TMD5Transform*> Transform{&MD5ProcessorChoice()};
  return Transform;
}

} // namespace

const TMD5Transform& MD5ActiveTransform() {
  return *Active().load(std::memory_order_relaxed);
}

void MD5ForceTransform(const TMD5Transform* Transform) {
  Active().store(Transform ? Transform : &MD5ProcessorChoice(), std::memory_order_relaxed);
}

void MD5Transform(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]) {
  MD5ActiveTransform().One(State, Block);
}
