// MD5 message digest (RFC 1321) over bytes in memory, and the one text form of
// a digest that leaves this module. The stream and file forms are in
// StreamDigest.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The running context. The bit count is the only record of how many bytes
// are pending in Block: (BitCount[0] >> 3) & 63.
struct TDigestContext {
  std::uint32_t State[4];
  std::uint32_t BitCount[2]; // low word first
  std::uint8_t Block[64];
};

// State A, B, C, D, each word low byte first.
using TDigestBytes = std::array<std::uint8_t, 16>;

void MD5Init(TDigestContext& Context);
// Up to 2^31 - 1 bytes a call (a Count of 0 or less feeds nothing); the
// message's length is kept modulo 2^64 bits, as RFC 1321 counts it.
void MD5Update(TDigestContext& Context, const void* Data, std::int32_t Count);
// Leaves the whole context zero; MD5Init must run again before reuse.
void MD5Final(TDigestBytes& Digest, TDigestContext& Context);
// Compresses one 64-byte block, read as sixteen little-endian words.
void MD5Transform(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);

// 32 characters from "0123456789ABCDEF", high digit of each byte first.
std::string DigestText(const TDigestBytes& Digest);
