// Poly1305 (RFC 8439) from libcrypto. Poly1305 with a uniformly random key is
// an almost-Δ-universal hash: for any two distinct messages of at most L
// bytes, the chance over the key that their tags are equal is at most
// 8 * ceil(L / 16) / 2^106 (D. J. Bernstein, "The Poly1305-AES
// message-authentication code", FSE 2005, Theorem 3.3, with the same s added
// to both). For two files of 1 TiB that is below 2^-67.
#include "KeyedHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

struct TKeyedHash::TState {
  EVP_MAC* Mac = nullptr;
  EVP_MAC_CTX* Context = nullptr;

  ~TState() {
    // The library frees its context without wiping it: a key of zeros put in
    // first leaves nothing of the key in freed memory.
    static constexpr unsigned char NoKey[KeyedHashKeySize] = {};
    if (Context != nullptr) {
      (void)EVP_MAC_init(Context, NoKey, sizeof NoKey, nullptr);
    }
    EVP_MAC_CTX_free(Context);
    EVP_MAC_free(Mac);
  }
};

TKeyedHash::TKeyedHash(const std::uint8_t (&Key)[KeyedHashKeySize]) {
  // The library is never torn down at the process's exit: a reading thread
  // that a stopped Compare leaves behind may still feed or free its hash
  // while the exit runs, and the library's own exit handler would free what
  // that thread is using. Only the process's first start of the library
  // decides this, and none comes before a hash's.
  if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1) {
    return;
  }
  auto Made = std::make_unique<TState>();
  Made->Mac = EVP_MAC_fetch(nullptr, "POLY1305", nullptr);
  Made->Context = Made->Mac != nullptr ? EVP_MAC_CTX_new(Made->Mac) : nullptr;
  if (Made->Context != nullptr &&
      EVP_MAC_init(Made->Context, Key, KeyedHashKeySize, nullptr) == 1) {
    State = std::move(Made);
  }
}

TKeyedHash::~TKeyedHash() = default;

bool TKeyedHash::Add(const std::uint8_t* Bytes, std::size_t Length) {
  return Length == 0 || EVP_MAC_update(State->Context, Bytes, Length) == 1;
}

bool TKeyedHash::Final(TKeyedHashTag& Tag) {
  std::size_t Length = 0;
  return EVP_MAC_final(State->Context, Tag.data(), &Length, Tag.size()) == 1 &&
         Length == Tag.size();
}

const char* KeyedHashName() {
  return "Poly1305 of libcrypto";
}

bool SameKeyedHashTags(const TKeyedHashTag& One, const TKeyedHashTag& Other) {
  return CRYPTO_memcmp(One.data(), Other.data(), One.size()) == 0;
}

void WipeSecret(void* Bytes, std::size_t Length) {
  OPENSSL_cleanse(Bytes, Length);
}
