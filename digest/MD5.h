// MD5 message digest (RFC 1321) over bytes, streams and named files, and the
// one text form of a digest that leaves this module.
#pragma once

#include "FileStream.h"

#include <array>
#include <cstdint>
#include <string>

class TStream;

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
// Count is never negative; any length is absorbed correctly.
void MD5Update(TDigestContext& Context, const void* Data, std::int32_t Count);
// Leaves the whole context zero; MD5Init must run again before reuse.
void MD5Final(TDigestBytes& Digest, TDigestContext& Context);
// Compresses one 64-byte block, read as sixteen little-endian words.
void MD5Transform(std::uint32_t (&State)[4], const std::uint8_t (&Block)[64]);

// Length of every full read of HashStream and of its read buffer.
inline constexpr std::uint32_t HashReadBlockSize = 102400;

// Called after each full block; setting Cancel stops hashing after that block.
using TDigestProgress = void (*)(void* Sender, std::int64_t Position, bool& Cancel);

// 32 characters from "0123456789ABCDEF", high digit of each byte first.
std::string DigestText(const TDigestBytes& Digest);

// Feeds Count bytes to MD5Update in slices of at most 16384 bytes.
void FeedSliced(TDigestContext& Context, const void* Data, std::int32_t Count);

// Feeds the stream's bytes from StartPos up to EndPos into a started context.
// EndPos 0 reads on to the end of the data, whatever size the stream reports;
// any other EndPos is a range, and one past the reported size ends there.
// StartPos at or past the reported size means 0. Data that ends before the
// reported size raises EReadError.
void HashStream(TStream& Stream, void* Sender, TDigestProgress OnProgress, std::int64_t StartPos,
                std::int64_t EndPos, TDigestContext& Context);

std::string StreamDigestText(TStream& Stream, void* Sender, TDigestProgress OnProgress,
                             std::int64_t StartPos, std::int64_t EndPos);

// Mode is the file stream's 16-bit open-mode value; the window and digest-file
// pass ReadSharedForReading.
std::string FileDigestText(const std::string& FileName, void* Sender, TDigestProgress OnProgress,
                           std::int64_t StartPos, std::int64_t EndPos, std::uint16_t Mode);
std::string FileDigestText(const std::string& FileName, std::uint16_t Mode);
std::string FileDigestText(const std::string& FileName, std::uint16_t Mode, std::int64_t StartPos,
                           std::int64_t EndPos);
