#include "MD5.h"
#include "MD5Word.h"
#include "TransformParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::string DigestOf(const void* Data, std::int32_t Count) {
  TDigestContext Context;
  MD5Init(Context);
  MD5Update(Context, Data, Count);
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  return DigestText(Digest);
}

std::string DigestOf(const std::string& Message) {
  return DigestOf(Message.data(), static_cast<std::int32_t>(Message.size()));
}

class RfcSuiteTest : public TransformTest {};

TEST_P(RfcSuiteTest, GivesTheDigestsOfRfc1321AppendixA5) {
  struct {
    const char* Message;
    const char* Digest;
  } const Cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
       "0",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(DigestOf(Case.Message), Case.Digest) << '"' << Case.Message << '"';
}

INSTANTIATE_FOR_EACH_TRANSFORM(RfcSuiteTest);

class SplitFeedingTest : public TransformTest {};

// Fed in two runs split at every offset: the first run leaves every fill of
// the pending block; the second either fills it exactly (5 whole blocks) or
// ends short of it (5 blocks and 13 bytes), and runs through whole blocks.
TEST_P(SplitFeedingTest, ASplitAtEveryOffsetGivesTheOneShotDigest) {
  for (const std::size_t Length : {320, 333}) {
    std::vector<std::uint8_t> Message(Length);
    std::iota(Message.begin(), Message.end(), std::uint8_t{7});
    const auto Count = static_cast<std::int32_t>(Length);
    const std::string Whole = DigestOf(Message.data(), Count);

    for (std::int32_t Split = 0; Split <= Count; ++Split) {
      TDigestContext Context;
      MD5Init(Context);
      MD5Update(Context, Message.data(), Split);
      MD5Update(Context, Message.data() + Split, 0);
      MD5Update(Context, Message.data() + Split, Count - Split);
      TDigestBytes Digest;
      MD5Final(Digest, Context);
      EXPECT_EQ(DigestText(Digest), Whole) << Length << " bytes split at " << Split;
    }
  }
}

INSTANTIATE_FOR_EACH_TRANSFORM(SplitFeedingTest);

TEST(MD5BlockWordTest, ReadsEachWordLowByteFirstOnEveryProcessor) {
  std::uint8_t Block[64];
  std::iota(std::begin(Block), std::end(Block), std::uint8_t{0});
  EXPECT_EQ(MD5BlockWord(Block, 0), 0x03020100u);
  EXPECT_EQ(MD5BlockWord(Block, 1), 0x07060504u);
  EXPECT_EQ(MD5BlockWord(Block, 15), 0x3F3E3D3Cu);
}

// Whatever a context held before (garbage, a message under way, a finished
// one), MD5Init starts it afresh: nothing of before is left in it, and the
// next message gets its own digest.
TEST(MD5ContextTest, InitStartsAnyContextAfresh) {
  TDigestContext Fresh;
  std::memset(&Fresh, 0, sizeof Fresh);
  MD5Init(Fresh);
  const std::vector<std::uint8_t> Earlier(100, 0x5A);
  struct {
    const char* Before;
    std::function<void(TDigestContext&)> Make;
  } const Cases[] = {
      {"garbage", [](TDigestContext& C) { std::memset(&C, 0xA5, sizeof C); }},
      {"a message under way",
       [&](TDigestContext& C) {
         MD5Init(C);
         MD5Update(C, Earlier.data(), 100);
       }},
      {"a finished message",
       [&](TDigestContext& C) {
         MD5Init(C);
         MD5Update(C, Earlier.data(), 100);
         TDigestBytes Ignored;
         MD5Final(Ignored, C);
       }},
  };
  for (const auto& Case : Cases) {
    TDigestContext Context;
    Case.Make(Context);
    MD5Init(Context);
    EXPECT_EQ(std::memcmp(&Context, &Fresh, sizeof Context), 0) << "after " << Case.Before;
    MD5Update(Context, "abc", 3);
    TDigestBytes Digest;
    MD5Final(Digest, Context);
    EXPECT_EQ(DigestText(Digest), "900150983CD24FB0D6963F7D28E17F72") << "after " << Case.Before;
  }
}

TEST(MD5ContextTest, FinalLeavesTheWholeContextZero) {
  for (int Length : {0, 3, 55, 56, 64, 100}) {
    std::vector<std::uint8_t> Message(static_cast<std::size_t>(Length), 0xFF);
    TDigestContext Context;
    MD5Init(Context);
    MD5Update(Context, Message.data(), Length);
    TDigestBytes Digest;
    MD5Final(Digest, Context);
    const auto* Raw = reinterpret_cast<const std::uint8_t*>(&Context);
    EXPECT_TRUE(std::all_of(Raw, Raw + sizeof Context, [](std::uint8_t B) { return B == 0; }))
        << "after " << Length << " bytes";
  }
}

TEST(MD5ContextTest, BitCountCarriesIntoTheHighWord) {
  // As if 2^29 - 8 bytes had been absorbed: the low word is 0xFFFFFFC0 and
  // nothing is pending. 72 more bytes add 0x240 bits and carry out.
  TDigestContext Context;
  MD5Init(Context);
  Context.BitCount[0] = 0xFFFFFFC0;
  const std::uint8_t Bytes[72] = {};
  MD5Update(Context, Bytes, 72);
  EXPECT_EQ(Context.BitCount[0], 0x200u);
  EXPECT_EQ(Context.BitCount[1], 1u);
}

} // namespace
