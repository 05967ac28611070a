// Runs a test once per block function, so the portable one and the fast one
// are held to the same results. The fast one is skipped where the processor
// lacks it.
#pragma once

#include "MD5Transforms.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

struct TTransformCase {
  const TMD5Transform* Transform;
  bool (*Available)();
};

inline void PrintTo(const TTransformCase& Case, std::ostream* Out) {
  *Out << Case.Transform->Name;
}

inline const TTransformCase TransformCases[] = {
    {&MD5Scalar, [] { return true; }},
    {&MD5Avx512, MD5CpuHasAvx512},
};

class TransformTest : public ::testing::TestWithParam<TTransformCase> {
protected:
  void SetUp() override {
    if (!GetParam().Available())
      GTEST_SKIP() << "this processor lacks " << GetParam().Transform->Name;
    MD5ForceTransform(GetParam().Transform);
  }
  void TearDown() override { MD5ForceTransform(nullptr); }
};

#define INSTANTIATE_FOR_EACH_TRANSFORM(Suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(                                                                        \
      AllTransforms, Suite, ::testing::ValuesIn(TransformCases),                                   \
      [](const auto& Info) { return std::string(Info.param.Transform->Name); })
