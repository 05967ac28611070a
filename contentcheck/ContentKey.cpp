#include "ContentKey.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <openssl/crypto.h>
#include <sys/random.h>

TContentKey TContentKey::Draw() {
  TContentKey Drawn;
  std::size_t Got = 0;
  while (Got < Size) {
    // Blocks only until the kernel's pool is first filled, early at boot.
    const ssize_t Now = getrandom(Drawn.Key.data() + Got, Size - Got, 0);
    if (Now < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw EContentKey(std::string("No random key could be drawn to check that the files hold "
                                    "the same bytes, so there is no verdict. ") +
                        std::strerror(errno));
    }
    Got += static_cast<std::size_t>(Now);
  }
  return Drawn;
}

TContentKey::~TContentKey() {
  OPENSSL_cleanse(Key.data(), Key.size());
}

TContentKey::TContentKey(TContentKey&& Other) noexcept : Key(Other.Key) {
  OPENSSL_cleanse(Other.Key.data(), Other.Key.size());
}
