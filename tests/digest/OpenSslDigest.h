// The reference digest from an MD5 of another library's, for differential
// tests: OpenSSL's libcrypto (OpenSslDigest.cpp), or on Windows, where there
// is none for the target, the system's own CNG (CngDigest.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TReferenceMD5 {
public:
  TReferenceMD5();
  ~TReferenceMD5();
  TReferenceMD5(const TReferenceMD5&) = delete;
  TReferenceMD5& operator=(const TReferenceMD5&) = delete;

  void Update(const void* Data, std::size_t Count);
  // Uppercase hex, the same text form as DigestText.
  std::string Final();

  static std::string Of(const void* Data, std::size_t Count);

private:
  // The library's own state, released with it.
  struct TContext;
  std::unique_ptr<TContext> Context;
};
