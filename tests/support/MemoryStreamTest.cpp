/*
 * Checks reads from a memory stream at positions inside, at the end of, past and before its ten
 * bytes. Each case seeks, reads once, then compares the count, the bytes and the new position.
 */
#include "MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct MemoryReadCase {
  std::int64_t Start;
  std::int64_t Wanted;
  std::int64_t Expected;
};

class MemoryStreamReadTest : public testing::TestWithParam<MemoryReadCase> {};

TEST_P(MemoryStreamReadTest, ReadsWhatIsLeftFromThePosition) {
  const MemoryReadCase& Case = GetParam();
  const std::vector<std::uint8_t> Bytes{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  TMemoryStream Stream(Bytes);
  ASSERT_EQ(Stream.Size(), 10);

  Stream.Seek(Case.Start);
  // Larger than the longest read wanted, so the byte after the result exists; 0xEE occurs nowhere
  // in the source bytes.
  std::vector<std::uint8_t> Buffer(8, 0xEE);
  ASSERT_EQ(Stream.Read(Buffer.data(), Case.Wanted), Case.Expected);
  for (std::int64_t I = 0; I < Case.Expected; ++I) {
    EXPECT_EQ(Buffer[I], Bytes[Case.Start + I]) << "byte " << I;
  }
  EXPECT_EQ(Buffer[Case.Expected], 0xEE) << "wrote past what it read";
  // A read that gives nothing leaves the position where Seek put it, even at -1 or 12.
  EXPECT_EQ(Stream.Position(), Case.Start + Case.Expected);
}

// Test names allow no minus sign, so a start of -1 gives FromMinus1Wants4.
std::string MemoryReadCaseName(const testing::TestParamInfo<MemoryReadCase>& Info) {
  const std::int64_t Start = Info.param.Start;
  const std::string From =
      Start < 0 ? "FromMinus" + std::to_string(-Start) : "From" + std::to_string(Start);
  return From + "Wants" + std::to_string(Info.param.Wanted);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryStreamReadTest,
                         testing::Values(MemoryReadCase{0, 4, 4}, MemoryReadCase{8, 4, 2},
                                         MemoryReadCase{10, 4, 0}, MemoryReadCase{12, 4, 0},
                                         MemoryReadCase{3, 0, 0}, MemoryReadCase{-1, 4, 0}),
                         MemoryReadCaseName);

} // namespace
