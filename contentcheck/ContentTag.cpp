/*
 * Turns each failure the keyed hash reports, at start, update or finish, into an EContentTag
 * exception.
 */
#include "ContentTag.h"

#include "ErrorTexts.h"

namespace {

[[noreturn]] void RaiseNoCheck() {
  throw EContentTag(NoByteCheck(KeyedHashName()));
}

} // namespace

TContentTag::TContentTag(const TContentKey& Key) : Hash(Key.Bytes()) {
  if (!Hash.Started()) {
    RaiseNoCheck();
  }
}

void TContentTag::Add(const std::uint8_t* Bytes, std::size_t Length) {
  if (!Hash.Add(Bytes, Length)) {
    RaiseNoCheck();
  }
}

TContentTagBytes TContentTag::Final() {
  TContentTagBytes Tag{};
  if (!Hash.Final(Tag)) {
    RaiseNoCheck();
  }
  // A failed finish throws first, so the initial zeros never pass for a tag.
  return Tag;
}

bool SameTags(const TContentTagBytes& One, const TContentTagBytes& Other) {
  return SameKeyedHashTags(One, Other);
}
