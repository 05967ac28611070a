#include "Stream.h"
#include "StreamErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Hands out its bytes at most Chunk at a time, as a pipe or a slow device may.
class TrickleStream final : public TStream {
public:
  TrickleStream(std::vector<std::uint8_t> Bytes, std::int64_t Chunk)
      : Bytes(std::move(Bytes)), Chunk(Chunk) {}

  std::int64_t Size() override { return static_cast<std::int64_t>(Bytes.size()); }
  std::int64_t Position() override { return Pos; }
  void Seek(std::int64_t Position) override { Pos = Position; }
  std::int64_t Read(void* Buffer, std::int64_t Count) override {
    const std::int64_t Got = std::min({Count, Chunk, Size() - Pos});
    std::copy_n(Bytes.begin() + Pos, Got, static_cast<std::uint8_t*>(Buffer));
    Pos += Got;
    return Got;
  }
  std::string Name() const override { return "trickle"; }

private:
  std::vector<std::uint8_t> Bytes;
  std::int64_t Chunk;
  std::int64_t Pos = 0;
};

std::vector<std::uint8_t> Counting(std::size_t Length) {
  std::vector<std::uint8_t> Bytes(Length);
  for (std::size_t I = 0; I < Length; ++I) {
    Bytes[I] = static_cast<std::uint8_t>(I * 7 + 1);
  }
  return Bytes;
}

struct ReadBufferCase {
  std::size_t Available;
  std::int64_t Chunk;
  std::int64_t Wanted;
  std::string Error; // empty when the read must succeed
};

class ReadBufferTest : public testing::TestWithParam<ReadBufferCase> {};

TEST_P(ReadBufferTest, GathersShortReadsAndFailsOnlyWhenTheDataEnds) {
  const ReadBufferCase& Case = GetParam();
  const std::vector<std::uint8_t> Source = Counting(Case.Available);
  TrickleStream Stream(Source, Case.Chunk);
  std::vector<std::uint8_t> Buffer(static_cast<std::size_t>(Case.Wanted));

  if (Case.Error.empty()) {
    Stream.ReadBuffer(Buffer.data(), Case.Wanted);
    EXPECT_TRUE(std::equal(Buffer.begin(), Buffer.end(), Source.begin()));
    EXPECT_EQ(Stream.Position(), Case.Wanted);
  } else {
    try {
      Stream.ReadBuffer(Buffer.data(), Case.Wanted);
      FAIL() << "no EReadError";
    } catch (const EReadError& Error) {
      EXPECT_EQ(std::string(Error.what()), Case.Error);
    }
  }
}

TEST_P(ReadBufferTest, ReadUpToGathersShortReadsAndStopsWhereTheDataEnds) {
  const ReadBufferCase& Case = GetParam();
  const std::vector<std::uint8_t> Source = Counting(Case.Available);
  TrickleStream Stream(Source, Case.Chunk);
  std::vector<std::uint8_t> Buffer(static_cast<std::size_t>(Case.Wanted) + 1, 0xEE);

  const std::int64_t Expected = std::min(Case.Wanted, static_cast<std::int64_t>(Case.Available));
  ASSERT_EQ(Stream.ReadUpTo(Buffer.data(), Case.Wanted), Expected);
  EXPECT_TRUE(std::equal(Buffer.begin(), Buffer.begin() + Expected, Source.begin()));
  EXPECT_EQ(Buffer[static_cast<std::size_t>(Expected)], 0xEE) << "wrote past what it read";
  EXPECT_EQ(Stream.Position(), Expected);
}

std::string ReadBufferCaseName(const testing::TestParamInfo<ReadBufferCase>& Info) {
  return "Holds" + std::to_string(Info.param.Available) + "Chunk" +
         std::to_string(Info.param.Chunk) + "Wants" + std::to_string(Info.param.Wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBufferTest,
    testing::Values(
        ReadBufferCase{10, 100, 10, ""}, ReadBufferCase{10, 3, 10, ""},
        ReadBufferCase{10, 1, 7, ""}, ReadBufferCase{0, 1, 0, ""},
        ReadBufferCase{5, 2, 10, "Cannot read \"trickle\". The data ended after 5 of 10 bytes"},
        ReadBufferCase{0, 4, 4, "Cannot read \"trickle\". The data ended after 0 of 4 bytes"}),
    ReadBufferCaseName);

} // namespace
