/*
 * Draws a key from the kernel and overwrites its bytes on destruction or move.
 */
#include "ContentKey.h"

#include "ErrorTexts.h"

#include <system_error>

#include <openssl/crypto.h>

TContentKey TContentKey::Draw(TRandomCall Call) {
  TContentKey Drawn;
  try {
    FillFromKernel(Drawn.Key.data(), Drawn.Key.size(), Call);
  } catch (const std::system_error& Error) {
    throw EContentKey(NoRandomKey(Error.code().message()));
  }
  return Drawn;
}

TContentKey::~TContentKey() {
  OPENSSL_cleanse(Key.data(), Key.size());
}

TContentKey::TContentKey(TContentKey&& Other) noexcept : Key(Other.Key) {
  // Moving an array copies it, so the source is wiped to leave one key.
  OPENSSL_cleanse(Other.Key.data(), Other.Key.size());
}
