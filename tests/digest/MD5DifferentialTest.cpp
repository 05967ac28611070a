// The engine against libcrypto: block edges, random contents fed in every
// way a caller may feed them, and a run long enough to carry the bit count.

#include "MD5.h"
#include "OpenSslDigest.h"
#include "RandomBytes.h"
#include "StreamDigest.h"
#include "TransformParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::string Finish(TDigestContext& Context) {
  // MD5Final writes the digest out and leaves the context zeroed, so a context can be finished
  // only once per MD5Init.
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  return DigestText(Digest);
}

// Feeds Bytes as runs whose lengths NextRun picks.
template <typename TNextRun>
std::string DigestInRuns(const std::vector<std::uint8_t>& Bytes, TNextRun NextRun) {
  TDigestContext Context;
  MD5Init(Context);
  std::size_t Offset = 0;
  while (Offset < Bytes.size()) {
    // The pick is cut to what is left, so NextRun may ask for more than remains. It may also give
    // 0, which feeds an empty run and moves nothing; the loop ends only if a later pick is above
    // 0.
    const std::size_t Run = std::min(NextRun(), Bytes.size() - Offset);
    MD5Update(Context, Bytes.data() + Offset, static_cast<std::int32_t>(Run));
    Offset += Run;
  }
  return Finish(Context);
}

class DifferentialTest : public TransformTest {};

TEST_P(DifferentialTest, LengthsAroundBlockEdges) {
  std::mt19937 Random(1321);
  // MD5 pads with at least one byte and an 8-byte length: 55 + 1 + 8 = 64 just fits one block,
  // while 56 needs a second. 119 and 120 are the same edge one block later.
  for (std::size_t Length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128}) {
    const auto Bytes = RandomBytes(Random, Length);
    EXPECT_EQ(DigestInRuns(Bytes, [] { return std::size_t{1} << 20; }),
              TReferenceMD5::Of(Bytes.data(), Bytes.size()))
        << Length << " bytes";
  }
}

TEST_P(DifferentialTest, RandomMessagesFedInEveryWay) {
  // One seeded generator supplies lengths, contents and splits in turn, so adding or moving a draw
  // changes the messages that follow.
  std::mt19937 Random(20261215);
  // Up to 70000 bytes, so that the longest messages need five slices of 16384.
  std::uniform_int_distribution<std::size_t> Length(0, 70000);
  std::uniform_int_distribution<std::size_t> SplitRun(0, 300);
  for (int Round = 0; Round < 40; ++Round) {
    const auto Bytes = RandomBytes(Random, Length(Random));
    const std::string Expected = TReferenceMD5::Of(Bytes.data(), Bytes.size());
    const struct {
      const char* Way;
      std::string Digest;
    } Ways[] = {
        {"whole", DigestInRuns(Bytes, [&] { return Bytes.size(); })},
        {"byte by byte", DigestInRuns(Bytes, [] { return std::size_t{1}; })},
        {"random splits", DigestInRuns(Bytes, [&] { return SplitRun(Random); })},
        {"16384-byte slices",
         [&] {
           TDigestContext Context;
           MD5Init(Context);
           FeedSliced(Context, Bytes.data(), static_cast<std::int32_t>(Bytes.size()));
           return Finish(Context);
         }()},
    };
    for (const auto& Way : Ways)
      EXPECT_EQ(Way.Digest, Expected) << Way.Way << ", " << Bytes.size() << " bytes";
  }
}

INSTANTIATE_FOR_EACH_TRANSFORM(DifferentialTest);

TEST(DifferentialLongRunTest, BitCountCarryingIntoTheHighWordIsWrittenInFull) {
  // Just over 2^29 bytes: the bit count passes 2^32, so the length that
  // MD5Final writes needs its high word.
  const std::size_t Total = (std::size_t{1} << 29) + 100;
  std::mt19937 Random(64);
  // The same 1 MiB is fed 512 times, then its first 100 bytes, so the long message needs little
  // memory.
  const auto Chunk = RandomBytes(Random, 1 << 20);
  TDigestContext Context;
  MD5Init(Context);
  TReferenceMD5 Reference;
  for (std::size_t Done = 0; Done < Total;) {
    const std::size_t Run = std::min(Chunk.size(), Total - Done);
    FeedSliced(Context, Chunk.data(), static_cast<std::int32_t>(Run));
    Reference.Update(Chunk.data(), Run);
    Done += Run;
  }
  // Must be read before Finish, which clears the context. The message has 2^32 + 800 bits, hence 1
  // in the high word.
  EXPECT_EQ(Context.BitCount[1], 1u);
  EXPECT_EQ(Finish(Context), Reference.Final());
}

} // namespace
