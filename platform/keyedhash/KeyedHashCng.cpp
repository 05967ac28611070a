// HMAC-SHA-512 from Windows' own cryptography (CNG), its tag the first 128
// bits of the MAC, as RFC 2104 (section 5) and NIST SP 800-107 allow. HMAC
// under a uniformly random key is a pseudorandom function wherever SHA-512's
// compression function is one (M. Bellare, "New Proofs for NMAC and HMAC:
// Security without Collision-Resistance", CRYPTO 2006, Theorem 3.3): two
// distinct messages fixed before the key get equal 128-bit tags with a
// chance of 2^-128 plus that of telling the function from a random one.
#include "KeyedHash.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <windows.h>

#include <bcrypt.h>

namespace {

constexpr const wchar_t* Algorithm = BCRYPT_SHA512_ALGORITHM;
constexpr ULONG MacSize = 64;

// The provider and the size of a hash object, opened once and kept for the
// process's life: a reading thread of a stopped Compare may still use them
// while the process exits.
struct TProvider {
  BCRYPT_ALG_HANDLE Handle = nullptr;
  ULONG ObjectSize = 0;

  TProvider() {
    ULONG Got = 0;
    if (BCryptOpenAlgorithmProvider(&Handle, Algorithm, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) < 0 ||
        BCryptGetProperty(Handle, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&ObjectSize),
                          sizeof ObjectSize, &Got, 0) < 0) {
      Handle = nullptr;
    }
  }
};

const TProvider& Provider() {
  static const TProvider* const Opened = new TProvider();
  return *Opened;
}

} // namespace

struct TKeyedHash::TState {
  // The hash object in memory of ours, so that it is wiped once destroyed:
  // it holds the key's inner and outer states.
  std::vector<UCHAR> Object;
  BCRYPT_HASH_HANDLE Hash = nullptr;

  ~TState() {
    if (Hash != nullptr) {
      BCryptDestroyHash(Hash);
    }
    WipeSecret(Object.data(), Object.size());
  }
};

TKeyedHash::TKeyedHash(const std::uint8_t (&Key)[KeyedHashKeySize]) {
  const TProvider& Opened = Provider();
  if (Opened.Handle == nullptr) {
    return;
  }
  auto Made = std::make_unique<TState>();
  Made->Object.resize(Opened.ObjectSize);
  if (BCryptCreateHash(Opened.Handle, &Made->Hash, Made->Object.data(), Opened.ObjectSize,
                       const_cast<PUCHAR>(Key), KeyedHashKeySize, 0) >= 0) {
    State = std::move(Made);
  } else {
    Made->Hash = nullptr;
  }
}

TKeyedHash::~TKeyedHash() = default;

bool TKeyedHash::Add(const std::uint8_t* Bytes, std::size_t Length) {
  while (Length > 0) {
    const auto Now =
        static_cast<ULONG>(std::min<std::size_t>(Length, std::numeric_limits<ULONG>::max()));
    if (BCryptHashData(State->Hash, const_cast<PUCHAR>(Bytes), Now, 0) < 0) {
      return false;
    }
    Bytes += Now;
    Length -= Now;
  }
  return true;
}

bool TKeyedHash::Final(TKeyedHashTag& Tag) {
  UCHAR Mac[MacSize];
  const bool Done = BCryptFinishHash(State->Hash, Mac, MacSize, 0) >= 0;
  if (Done) {
    std::copy_n(Mac, Tag.size(), Tag.begin());
  }
  WipeSecret(Mac, sizeof Mac);
  return Done;
}

const char* KeyedHashName() {
  return "HMAC-SHA-512 of Windows' CNG";
}

// CNG has no comparison of its own that takes constant time.
bool SameKeyedHashTags(const TKeyedHashTag& One, const TKeyedHashTag& Other) {
  volatile unsigned char Differences = 0;
  for (std::size_t At = 0; At < One.size(); ++At) {
    Differences = Differences | static_cast<unsigned char>(One[At] ^ Other[At]);
  }
  return Differences == 0;
}

void WipeSecret(void* Bytes, std::size_t Length) {
  SecureZeroMemory(Bytes, Length);
}
