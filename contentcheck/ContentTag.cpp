#include "ContentTag.h"

#include "ErrorTexts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

[[noreturn]] void RaiseNoCheck() {
  throw EContentTag(NoByteCheck());
}

} // namespace

TContentTag::TContentTag(const TContentKey& Key) {
  // The library is never torn down at the process's exit: a reading thread
  // that a stopped Compare leaves behind may still feed or free its tag
  // while the exit runs, and the library's own exit handler would free what
  // that thread is using. Only the process's first start of the library
  // decides this, and none comes before a tag's.
  if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1) {
    RaiseNoCheck();
  }
  Mac = EVP_MAC_fetch(nullptr, "POLY1305", nullptr);
  Context = Mac != nullptr ? EVP_MAC_CTX_new(Mac) : nullptr;
  if (Context == nullptr || EVP_MAC_init(Context, Key.Bytes(), TContentKey::Size, nullptr) != 1) {
    EVP_MAC_CTX_free(Context);
    EVP_MAC_free(Mac);
    RaiseNoCheck();
  }
}

TContentTag::~TContentTag() {
  // The library frees its context without wiping it: a key of zeros put in
  // first leaves nothing of this Compare's key in freed memory.
  static constexpr unsigned char NoKey[TContentKey::Size] = {};
  if (Context != nullptr) {
    (void)EVP_MAC_init(Context, NoKey, sizeof NoKey, nullptr);
  }
  EVP_MAC_CTX_free(Context);
  EVP_MAC_free(Mac);
}

void TContentTag::Add(const std::uint8_t* Bytes, std::size_t Length) {
  if (Length > 0 && EVP_MAC_update(Context, Bytes, Length) != 1) {
    RaiseNoCheck();
  }
}

TContentTagBytes TContentTag::Final() {
  TContentTagBytes Tag{};
  std::size_t Length = 0;
  if (EVP_MAC_final(Context, Tag.data(), &Length, Tag.size()) != 1 || Length != Tag.size()) {
    RaiseNoCheck();
  }
  return Tag;
}

bool SameTags(const TContentTagBytes& One, const TContentTagBytes& Other) {
  return CRYPTO_memcmp(One.data(), Other.data(), One.size()) == 0;
}
