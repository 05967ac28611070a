// How fast the byte check's keyed tag takes bytes, beside MD5 on the same
// blocks: what a Compare costs per byte on top of its digest, on each
// system's keyed hash.
//   keyed-hash-bench [MiB]
// Prints MB/s of each over blocks of the read's size, best of five rounds.
#include "ContentKey.h"
#include "ContentTag.h"
#include "KeyedHash.h"
#include "StreamDigest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double BestMegabytesPerSecond(std::size_t Bytes, const std::function<void()>& Round) {
  double Best = 0;
  for (int Rounds = 0; Rounds < 5; ++Rounds) {
    const auto Start = std::chrono::steady_clock::now();
    Round();
    const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
    Best = std::max(Best, static_cast<double>(Bytes) / Took.count() / 1e6);
  }
  return Best;
}

} // namespace

int main(int ArgCount, char** Args) {
  const long MiB = ArgCount > 1 ? std::strtol(Args[1], nullptr, 10) : 256;
  if (MiB <= 0) {
    std::fputs("usage: keyed-hash-bench [MiB]\n", stderr);
    return 2;
  }
  std::vector<std::uint8_t> Block(HashReadBlockSize);
  for (std::size_t At = 0; At < Block.size(); ++At) {
    Block[At] = static_cast<std::uint8_t>(At * 131 + At / 251);
  }
  const std::size_t Blocks = static_cast<std::size_t>(MiB) * 1024 * 1024 / Block.size();
  const std::size_t Bytes = Blocks * Block.size();
  const TContentKey Key = TContentKey::Draw();
  const double Tag = BestMegabytesPerSecond(Bytes, [&] {
    TContentTag Hash(Key);
    for (std::size_t Done = 0; Done < Blocks; ++Done) {
      Hash.Add(Block.data(), Block.size());
    }
    (void)Hash.Final();
  });
  const double Digest = BestMegabytesPerSecond(Bytes, [&] {
    TDigestContext Context;
    MD5Init(Context);
    for (std::size_t Done = 0; Done < Blocks; ++Done) {
      FeedSliced(Context, Block.data(), static_cast<std::int32_t>(Block.size()));
    }
    TDigestBytes Out;
    MD5Final(Out, Context);
  });
  std::printf("%s: %.0f MB/s\nMD5: %.0f MB/s\n", KeyedHashName(), Tag, Digest);
  return 0;
}
