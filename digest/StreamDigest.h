// The MD5 digest of a stream or of a named file, read in blocks and fed to
// the engine of MD5.h in slices.
#pragma once

#include "FileStream.h" // the open modes of the file form
#include "MD5.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TStream;

// Length of every full read and of the read buffer.
inline constexpr std::uint32_t HashReadBlockSize = 102400;

// Called after each full block; setting Cancel stops hashing after that block.
using TDigestProgress = void (*)(void* Sender, std::int64_t Position, bool& Cancel);

// One block of a stream. Bytes stay valid until the next block is asked for.
// Last marks the block that ends the data, which may be empty where the data
// ends on a block's edge.
struct TBlock {
  const std::uint8_t* Bytes = nullptr;
  std::int64_t Length = 0;
  bool Last = true;
};

// Where the hash loop takes a stream's blocks from, in the stream's order.
class TBlockSource {
public:
  virtual ~TBlockSource() = default;
  // The next block; never asked for after the Last one. Raises what the
  // read raised.
  virtual TBlock Next() = 0;
  // Where the blocks handed out so far end in the stream.
  virtual std::int64_t Position() const = 0;
};

// Takes every byte the hash loop feeds to MD5, in the same order: a second
// check made from the same read.
class TBlockSink {
public:
  virtual ~TBlockSink() = default;
  virtual void Add(const std::uint8_t* Bytes, std::size_t Length) = 0;
};

// The blocks of a stream as its reads give them, with their checks: a real
// size that the data ends before raises EReadError (the file shrank while it
// was read), and a block shorter than HashReadBlockSize is the last. A thread
// of its own may take the reads, as long as it is the only one that touches
// the stream meanwhile.
class TBlockReads : public TBlockSource {
public:
  // EndPos 0 reads on to the end of the data, whatever size the stream
  // reports; any other EndPos is a range, and one past the reported size ends
  // there. StartPos at or past the reported size means 0. Seeks to the start.
  TBlockReads(TStream& Stream, std::int64_t StartPos, std::int64_t EndPos);
  // Reads the next block into Buffer (HashReadBlockSize bytes).
  TBlock ReadInto(std::uint8_t* Buffer);
  // Reads the next block into a buffer of its own, taken at the first call.
  TBlock Next() override;
  std::int64_t Position() const override { return Reached; }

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
  std::vector<std::uint8_t> Buffer;
};

// Feeds Count bytes to MD5Update in slices of at most 16384 bytes.
void FeedSliced(TDigestContext& Context, const void* Data, std::int32_t Count);

// The one loop every hashed byte goes through: each block of Source into the
// started Context, and into Also where there is one, with a progress call
// after each block but the last. False where the call cancelled before the
// last block.
bool HashBlocks(TBlockSource& Source, TDigestContext& Context, TBlockSink* Also, void* Sender,
                TDigestProgress OnProgress);

// Feeds the stream's bytes from StartPos up to EndPos (as TBlockReads takes
// them) into a started context. Data that ends before the reported size
// raises EReadError (the file shrank while it was read), unless the stream's
// size is nominal: then the data simply ends there.
void HashStream(TStream& Stream, void* Sender, TDigestProgress OnProgress, std::int64_t StartPos,
                std::int64_t EndPos, TDigestContext& Context);

// The digest text of every block of Source; none where OnProgress cancelled
// before the last one: a read that was stopped has no digest to show.
std::optional<std::string> SourceDigestText(TBlockSource& Source, TBlockSink* Also, void* Sender,
                                            TDigestProgress OnProgress);

// A cancel gives the digest of the bytes fed up to it: the caller that
// cancels says how far it wanted the stream hashed.
std::string StreamDigestText(TStream& Stream, void* Sender, TDigestProgress OnProgress,
                             std::int64_t StartPos, std::int64_t EndPos);

// Mode is the file stream's 16-bit open-mode value (ReadSharedForReading for
// reading while others may only read).
std::string FileDigestText(const std::string& FileName, void* Sender, TDigestProgress OnProgress,
                           std::int64_t StartPos, std::int64_t EndPos, std::uint16_t Mode);
std::string FileDigestText(const std::string& FileName, std::uint16_t Mode);
std::string FileDigestText(const std::string& FileName, std::uint16_t Mode, std::int64_t StartPos,
                           std::int64_t EndPos);
