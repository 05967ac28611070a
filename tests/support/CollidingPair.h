// Wang and Yu's MD5 collision of 2004: two 128-byte files that differ in six
// bytes and share one MD5 digest. Followed by the same bytes, they share it
// still, whatever their length: MD5's state is equal after the pair.
#pragma once

#include <cstddef>
#include <string>

inline std::string BytesOfHex(const std::string& Hex) {
  std::string Bytes;
  for (std::size_t At = 0; At + 1 < Hex.size(); At += 2) {
    Bytes.push_back(static_cast<char>(std::stoi(Hex.substr(At, 2), nullptr, 16)));
  }
  return Bytes;
}

inline const std::string CollidingDigest = "79054025255FB1A26E4BC422AEF54EB4";

inline const std::string Colliding[2] = {
    BytesOfHex("d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f89"
               "55ad340609f4b30283e488832571415a085125e8f7cdc99fd91dbdf280373c5b"
               "d8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0"
               "e99f33420f577ee8ce54b67080a80d1ec69821bcb6a8839396f9652b6ff72a70"),
    BytesOfHex("d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f89"
               "55ad340609f4b30283e4888325f1415a085125e8f7cdc99fd91dbd7280373c5b"
               "d8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0"
               "e99f33420f577ee8ce54b67080280d1ec69821bcb6a8839396f965ab6ff72a70")};
