// The reference digest from OpenSSL's libcrypto, for differential tests.
#pragma once

#include <cstddef>
#include <cstdint>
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
  struct evp_md_ctx_st* Context;
};
