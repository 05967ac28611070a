// The keyed tags that tell two files' bytes apart where their MD5 digests
// are equal.
#include "ContentTag.h"
#include "CollidingPair.h"
#include "ContentKey.h"
#include "MD5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

// CollidingPair.h's pair, as bytes.
const std::vector<std::uint8_t> CollidingBytes[2] = {BytesOf(Colliding[0]), BytesOf(Colliding[1])};

std::string MD5Of(const std::vector<std::uint8_t>& Bytes) {
  TDigestContext Context;
  MD5Init(Context);
  MD5Update(Context, Bytes.data(), static_cast<std::int32_t>(Bytes.size()));
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  return DigestText(Digest);
}

// The tag of Bytes, added in pieces of Piece bytes.
TContentTagBytes TagOf(const TContentKey& Key, const std::vector<std::uint8_t>& Bytes,
                       std::size_t Piece = SIZE_MAX) {
  TContentTag Tag(Key);
  for (std::size_t At = 0; At < Bytes.size(); At += Piece) {
    Tag.Add(Bytes.data() + At, std::min(Piece, Bytes.size() - At));
  }
  return Tag.Final();
}

TEST(ContentTag, TellsApartTheBytesOfAnMD5Collision) {
  ASSERT_EQ(MD5Of(CollidingBytes[0]), CollidingDigest);
  ASSERT_EQ(MD5Of(CollidingBytes[1]), MD5Of(CollidingBytes[0]));
  const TContentKey Key = TContentKey::Draw();
  EXPECT_FALSE(SameTags(TagOf(Key, CollidingBytes[0]), TagOf(Key, CollidingBytes[1])));
}

// However the bytes come in pieces, the same bytes under one key give one
// tag: a file read in blocks is tagged as a whole.
TEST(ContentTag, SameBytesGiveOneTagHoweverTheyArePieced) {
  std::vector<std::uint8_t> Bytes(300000);
  for (std::size_t At = 0; At < Bytes.size(); ++At) {
    Bytes[At] = static_cast<std::uint8_t>(At * 31 + At / 977);
  }
  const TContentKey Key = TContentKey::Draw();
  const TContentTagBytes Whole = TagOf(Key, Bytes);
  for (const std::size_t Piece : {std::size_t{1}, std::size_t{15}, std::size_t{16},
                                  std::size_t{102400}, std::size_t{16385}}) {
    EXPECT_TRUE(SameTags(TagOf(Key, Bytes, Piece), Whole)) << "pieces of " << Piece;
  }
  // Nothing at all, and a length that differs by one zero byte.
  EXPECT_FALSE(SameTags(TagOf(Key, {}), TagOf(Key, {0})));
  Bytes.push_back(0);
  EXPECT_FALSE(SameTags(TagOf(Key, Bytes), Whole));
}

// Each Compare draws its own key: a key that outlived one could be learnt
// from it and files made to pass the next.
TEST(ContentKey, EachDrawIsAnotherKey) {
  const TContentKey One = TContentKey::Draw();
  const TContentKey Other = TContentKey::Draw();
  EXPECT_NE(std::vector<std::uint8_t>(One.Bytes(), One.Bytes() + TContentKey::Size),
            std::vector<std::uint8_t>(Other.Bytes(), Other.Bytes() + TContentKey::Size));
  EXPECT_FALSE(SameTags(TagOf(One, CollidingBytes[0]), TagOf(Other, CollidingBytes[0])));
}

// A tag made, fed and freed as a reading thread left behind by a stopped
// Compare may do while the process exits; any failure ends the process
// with status 3.
void UseATag() {
  try {
    const TContentKey Key = TContentKey::Draw();
    TContentTag Tag(Key);
    Tag.Add(CollidingBytes[0].data(), CollidingBytes[0].size());
    (void)Tag.Final();
  } catch (...) {
    std::_Exit(3);
  }
}

// The library is still whole while the process exits: exit handlers run in
// the reverse order of their registration, so one registered before the
// library's first use runs after any the library registers for itself.
TEST(ContentTagAtExit, WorksWhileTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(UseATag);
        UseATag();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

} // namespace
