// The reference digest from Windows' own cryptography (CNG), for the
// differential tests where there is no libcrypto for the target.
#include "OpenSslDigest.h"

#include <stdexcept>

#include <windows.h>

#include <bcrypt.h>

namespace {

// An NTSTATUS is signed, with its severity in the top two bits: success and informational codes
// are not negative, warnings and errors are.
bool Succeeded(NTSTATUS Status) {
  return Status >= 0;
}

} // namespace

// Each handle stays null until CNG fills it, so a half-built context frees just what it got. The
// hash goes before the provider it was created from.
struct TReferenceMD5::TContext {
  BCRYPT_ALG_HANDLE Algorithm = nullptr;
  BCRYPT_HASH_HANDLE Hash = nullptr;
  ~TContext() {
    if (Hash != nullptr) {
      BCryptDestroyHash(Hash);
    }
    if (Algorithm != nullptr) {
      BCryptCloseAlgorithmProvider(Algorithm, 0);
    }
  }
};

// If this throws, ~TReferenceMD5 does not run, but the finished Context member still releases its
// handles.
TReferenceMD5::TReferenceMD5() : Context(std::make_unique<TContext>()) {
  if (!Succeeded(
          BCryptOpenAlgorithmProvider(&Context->Algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0)) ||
      !Succeeded(BCryptCreateHash(Context->Algorithm, &Context->Hash, nullptr, 0, nullptr, 0, 0))) {
    throw std::runtime_error("CNG cannot start an MD5 digest");
  }
}

TReferenceMD5::~TReferenceMD5() = default;

void TReferenceMD5::Update(const void* Data, std::size_t Count) {
  // One call takes at most what a ULONG counts.
  const auto* Bytes = static_cast<const unsigned char*>(Data);
  while (Count > 0) {
    // Runs of at most 1 GiB fit a ULONG: 2.5 GiB goes in as 1, 1 and 0.5.
    const ULONG Run = Count > 0x40000000 ? 0x40000000 : static_cast<ULONG>(Count);
    if (!Succeeded(BCryptHashData(Context->Hash, const_cast<PUCHAR>(Bytes), Run, 0))) {
      throw std::runtime_error("CNG MD5 update failed");
    }
    Bytes += Run;
    Count -= Run;
  }
}

// Call once, last: a finished hash takes no more data.
std::string TReferenceMD5::Final() {
  unsigned char Digest[16];
  if (!Succeeded(BCryptFinishHash(Context->Hash, Digest, sizeof Digest, 0))) {
    throw std::runtime_error("CNG MD5 final failed");
  }
  static const char Hex[] = "0123456789ABCDEF";
  std::string Text;
  for (const unsigned char Byte : Digest) {
    // High half first: 0xA5 gives "A5".
    Text += Hex[Byte >> 4];
    Text += Hex[Byte & 15];
  }
  return Text;
}

std::string TReferenceMD5::Of(const void* Data, std::size_t Count) {
  TReferenceMD5 Reference;
  Reference.Update(Data, Count);
  return Reference.Final();
}
