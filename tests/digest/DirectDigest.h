// The digest of bytes fed straight to MD5Update: the oracle of the stream and
// file tests, which check which bytes HashStream reads and how it feeds them.
// MD5Update itself is held to RFC 1321's suite and, where libcrypto is there,
// to libcrypto by tests of its own.
#pragma once

#include "MD5.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

class TDirectDigest {
public:
  TDirectDigest() { MD5Init(Context); }

  void Update(const void* Data, std::size_t Count) {
    const auto* Bytes = static_cast<const std::uint8_t*>(Data);
    while (Count > 0) {
      const std::size_t Run = std::min<std::size_t>(Count, std::size_t{1} << 30);
      MD5Update(Context, Bytes, static_cast<std::int32_t>(Run));
      Bytes += Run;
      Count -= Run;
    }
  }

  std::string Final() {
    TDigestBytes Digest;
    MD5Final(Digest, Context);
    return DigestText(Digest);
  }

  static std::string Of(const void* Data, std::size_t Count) {
    TDirectDigest Direct;
    Direct.Update(Data, Count);
    return Direct.Final();
  }

private:
  TDigestContext Context;
};
