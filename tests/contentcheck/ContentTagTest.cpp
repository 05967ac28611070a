// The keyed tags that tell two files' bytes apart where their MD5 digests
// are equal.
#include "ContentTag.h"
#include "ContentKey.h"
#include "MD5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> FromHex(const std::string& Hex) {
  std::vector<std::uint8_t> Bytes;
  for (std::size_t At = 0; At + 1 < Hex.size(); At += 2) {
    Bytes.push_back(static_cast<std::uint8_t>(std::stoi(Hex.substr(At, 2), nullptr, 16)));
  }
  return Bytes;
}

// Wang and Yu's pair of 2004: 128 bytes each, six of them different, one MD5.
const std::vector<std::uint8_t> Colliding[2] = {
    FromHex("d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f89"
            "55ad340609f4b30283e488832571415a085125e8f7cdc99fd91dbdf280373c5b"
            "d8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0"
            "e99f33420f577ee8ce54b67080a80d1ec69821bcb6a8839396f9652b6ff72a70"),
    FromHex("d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f89"
            "55ad340609f4b30283e4888325f1415a085125e8f7cdc99fd91dbd7280373c5b"
            "d8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0"
            "e99f33420f577ee8ce54b67080280d1ec69821bcb6a8839396f965ab6ff72a70")};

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
  ASSERT_EQ(MD5Of(Colliding[0]), "79054025255FB1A26E4BC422AEF54EB4");
  ASSERT_EQ(MD5Of(Colliding[1]), MD5Of(Colliding[0]));
  const TContentKey Key = TContentKey::Draw();
  EXPECT_FALSE(SameTags(TagOf(Key, Colliding[0]), TagOf(Key, Colliding[1])));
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
  EXPECT_FALSE(SameTags(TagOf(One, Colliding[0]), TagOf(Other, Colliding[0])));
}

} // namespace
