/*
 * Computes MD5 through libcrypto's EVP calls: the constructor starts the digest, Update feeds it
 * runs of bytes and Final turns the result into hex. Of does all three for a single buffer. A
 * libcrypto call that reports failure becomes a std::runtime_error, so a broken reference cannot
 * pass for a digest.
 */
#include "OpenSslDigest.h"

#include <openssl/evp.h>
#include <stdexcept>

struct TReferenceMD5::TContext {
  EVP_MD_CTX* Md = EVP_MD_CTX_new();
  ~TContext() { EVP_MD_CTX_free(Md); }
};

TReferenceMD5::TReferenceMD5() : Context(std::make_unique<TContext>()) {
  // EVP_MD_CTX_new gives null when it cannot allocate, so that is tested before the pointer is
  // used. The member is already built here, so a throw still frees the context.
  if (!Context->Md || EVP_DigestInit_ex(Context->Md, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("libcrypto cannot start an MD5 digest");
}

// Defaulted here, where TContext is complete, because unique_ptr needs the full type to delete it.
TReferenceMD5::~TReferenceMD5() = default;

void TReferenceMD5::Update(const void* Data, std::size_t Count) {
  if (EVP_DigestUpdate(Context->Md, Data, Count) != 1)
    throw std::runtime_error("libcrypto MD5 update failed");
}

std::string TReferenceMD5::Final() {
  unsigned char Digest[EVP_MAX_MD_SIZE];
  unsigned int Length = 0;
  if (EVP_DigestFinal_ex(Context->Md, Digest, &Length) != 1)
    throw std::runtime_error("libcrypto MD5 final failed");
  static const char Hex[] = "0123456789ABCDEF";
  std::string Text;
  for (unsigned int i = 0; i < Length; ++i) {
    // High half first: the byte 0xD4 gives "D", then "4".
    Text += Hex[Digest[i] >> 4];
    Text += Hex[Digest[i] & 15];
  }
  return Text;
}

std::string TReferenceMD5::Of(const void* Data, std::size_t Count) {
  TReferenceMD5 Reference;
  Reference.Update(Data, Count);
  return Reference.Final();
}
