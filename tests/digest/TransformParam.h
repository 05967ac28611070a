// Runs a test once per block function this build holds, so the portable one
// and any fast one are held to the same results. A fast one is skipped where
// the processor lacks its instructions.
#pragma once

#include "MD5Transforms.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo(const TMD5Transform* Transform, std::ostream* Out) {
  *Out << Transform->Name;
}

class TransformTest : public ::testing::TestWithParam<const TMD5Transform*> {
protected:
  void SetUp() override {
    if (!GetParam()->Runs())
      GTEST_SKIP() << "this processor lacks " << GetParam()->Name;
    MD5ForceTransform(GetParam());
  }
  void TearDown() override { MD5ForceTransform(nullptr); }
};

#define INSTANTIATE_FOR_EACH_TRANSFORM(Suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(AllTransforms, Suite, ::testing::ValuesIn(MD5BuiltTransforms()),        \
                           [](const auto& Info) { return std::string(Info.param->Name); })
