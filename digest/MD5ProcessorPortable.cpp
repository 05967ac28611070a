// Processors without a transform of their own run the portable one.
#include "MD5Transforms.h"

std::span<const TMD5Transform* const> MD5BuiltTransforms() {
  static constexpr const TMD5Transform* Built[] = {&MD5Scalar};
  return Built;
}

const TMD5Transform& MD5ProcessorChoice() {
  return MD5Scalar;
}
