/*
 * Checks that ReadUpTo goes on through short reads until it has what was asked for or the data
 * ends, using a memory stream whose reads are capped.
 */
#include "Stream.h"

#include "MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Counting(std::size_t Length) {
  std::vector<std::uint8_t> Bytes(Length);
  for (std::size_t I = 0; I < Length; ++I) {
    Bytes[I] = static_cast<std::uint8_t>(I * 7 + 1);
  }
  return Bytes;
}

struct ReadUpToCase {
  std::size_t Available;
  std::int64_t Chunk; // the most one Read hands out, as a pipe or a slow device may
  std::int64_t Wanted;
};

class ReadUpToTest : public testing::TestWithParam<ReadUpToCase> {};

TEST_P(ReadUpToTest, GathersShortReadsAndStopsWhereTheDataEnds) {
  const ReadUpToCase& Case = GetParam();
  const std::vector<std::uint8_t> Source = Counting(Case.Available);
  TMemoryStream Stream(Source);
  Stream.ReadingAtMost(Case.Chunk);
  // The extra byte is a guard. With 5 bytes held, chunks of 2 and 10 wanted, the reads give 2, 2
  // and 1, so Buffer[5] must still be 0xEE and the position 5. The source bytes in these cases go
  // up to 64, so none can pass for the guard.
  std::vector<std::uint8_t> Buffer(static_cast<std::size_t>(Case.Wanted) + 1, 0xEE);

  const std::int64_t Expected = std::min(Case.Wanted, static_cast<std::int64_t>(Case.Available));
  ASSERT_EQ(Stream.ReadUpTo(Buffer.data(), Case.Wanted), Expected);
  EXPECT_TRUE(std::equal(Buffer.begin(), Buffer.begin() + Expected, Source.begin()));
  EXPECT_EQ(Buffer[static_cast<std::size_t>(Expected)], 0xEE) << "wrote past what it read";
  EXPECT_EQ(Stream.Position(), Expected);
}

std::string ReadUpToCaseName(const testing::TestParamInfo<ReadUpToCase>& Info) {
  return "Holds" + std::to_string(Info.param.Available) + "Chunk" +
         std::to_string(Info.param.Chunk) + "Wants" + std::to_string(Info.param.Wanted);
}

// Two rows expect 0: one asks for nothing, the other asks an empty stream for 4.
INSTANTIATE_TEST_SUITE_P(Cases, ReadUpToTest,
                         testing::Values(ReadUpToCase{10, 100, 10}, ReadUpToCase{10, 3, 10},
                                         ReadUpToCase{10, 1, 7}, ReadUpToCase{0, 1, 0},
                                         ReadUpToCase{5, 2, 10}, ReadUpToCase{0, 4, 4}),
                         ReadUpToCaseName);

} // namespace
