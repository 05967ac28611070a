// A file's keyed tag under a Compare's key, made from the same blocks that
// are read for its MD5 digest: two files whose tags differ hold different
// bytes, and two files that hold different bytes have equal tags only by a
// chance too small to matter, even where they were made to share an MD5.
//
// The tag is Poly1305 (RFC 8439) under a key drawn for the Compare. Poly1305
// with a uniformly random key is an almost-Δ-universal hash: for any two
// distinct messages of at most L bytes, the chance over the key that their
// tags are equal is at most 8 * ceil(L / 16) / 2^106 (D. J. Bernstein, "The
// Poly1305-AES message-authentication code", FSE 2005, Theorem 3.3, with the
// same s added to both). For two files of 1 TiB that is below 2^-67. Files
// made before the key existed cannot depend on it, so the bound holds for
// them whatever their maker knew of MD5.
#pragma once

#include "ContentKey.h"
#include "StreamDigest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

using TContentTagBytes = std::array<std::uint8_t, 16>;

// The library could not make or update a tag.
class EContentTag : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TContentTag : public TBlockSink {
public:
  // Raises EContentTag where the library offers no Poly1305.
  explicit TContentTag(const TContentKey& Key);
  ~TContentTag() override;
  TContentTag(const TContentTag&) = delete;
  TContentTag& operator=(const TContentTag&) = delete;

  void Add(const std::uint8_t* Bytes, std::size_t Length) override;
  // The tag of every byte added; once.
  TContentTagBytes Final();

private:
  struct evp_mac_st* Mac = nullptr;
  struct evp_mac_ctx_st* Context = nullptr;
};

// In time that does not depend on where they differ.
bool SameTags(const TContentTagBytes& One, const TContentTagBytes& Other);
