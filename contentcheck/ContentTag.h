// A file's keyed tag under a Compare's key, made from the same blocks that
// are read for its MD5 digest: two files whose tags differ hold different
// bytes, and two files that hold different bytes have equal tags only by a
// chance too small to matter, even where they were made to share an MD5.
// The tag is the system's keyed hash (KeyedHash.h, where each system's says
// which hash it is and the bound on that chance). Files made before the key
// existed cannot depend on it, so the bound holds for them whatever their
// maker knew of MD5.
#pragma once

#include "ContentKey.h"
#include "KeyedHash.h"
#include "StreamDigest.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

using TContentTagBytes = TKeyedHashTag;

// The library could not make or update a tag.
class EContentTag : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TContentTag : public TBlockSink {
public:
  // Raises EContentTag where the library offers no such hash.
  explicit TContentTag(const TContentKey& Key);
  TContentTag(const TContentTag&) = delete;
  TContentTag& operator=(const TContentTag&) = delete;

  void Add(const std::uint8_t* Bytes, std::size_t Length) override;
  // The tag of every byte added; once.
  TContentTagBytes Final();

private:
  TKeyedHash Hash;
};

// In time that does not depend on where they differ.
bool SameTags(const TContentTagBytes& One, const TContentTagBytes& Other);
