// The MD5 digest of a stream or of a named file, read in blocks and fed to
// the engine of MD5.h in slices.
#pragma once

#include "FileStream.h" // the open modes of the file form
#include "MD5.h"

#include <cstdint>
#include <string>

class TStream;

// Length of every full read of HashStream and of its read buffer.
inline constexpr std::uint32_t HashReadBlockSize = 102400;

// Called after each full block; setting Cancel stops hashing after that block.
using TDigestProgress = void (*)(void* Sender, std::int64_t Position, bool& Cancel);

// The blocks HashStream reads, one call a block, with its checks: a real
// size that the data ends before raises EReadError (the file shrank while it
// was read), and a short block is the last. A thread of its own may take the
// reads, as long as it is the only one that touches the stream meanwhile.
class TBlockReads {
public:
  // StartPos and EndPos as HashStream takes them; seeks to the start.
  TBlockReads(TStream& Stream, std::int64_t StartPos, std::int64_t EndPos);
  // Reads the next block into Buffer (HashReadBlockSize bytes); its length,
  // or -1 once the data is over.
  std::int64_t Next(std::uint8_t* Buffer);
  // Where the blocks read so far end.
  std::int64_t Position() const { return Reached; }

private:
  TStream& Stream;
  std::int64_t Size;
  std::int64_t EndPos;
  bool ToTheEnd;
  // The bytes the reported size still promises.
  std::int64_t Due;
  bool SizeIsReal;
  std::int64_t Reached;
  bool Over = false;
};

// Feeds Count bytes to MD5Update in slices of at most 16384 bytes.
void FeedSliced(TDigestContext& Context, const void* Data, std::int32_t Count);

// Feeds the stream's bytes from StartPos up to EndPos into a started context.
// EndPos 0 reads on to the end of the data, whatever size the stream reports;
// any other EndPos is a range, and one past the reported size ends there.
// StartPos at or past the reported size means 0. Data that ends before the
// reported size raises EReadError (the file shrank while it was read),
// unless the stream's size is nominal: then the data simply ends there.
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
