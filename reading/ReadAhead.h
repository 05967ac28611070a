// A file's blocks read on a second thread ahead of the hash, so that the
// kernel's copy of the file runs beside the hash instead of before it. Only
// where a processor is spare for the second thread; elsewhere, and once the
// processors are all taken, the hashing thread reads them itself, as
// TBlockReads does.
#pragma once

#include "Processors.h"
#include "StreamDigest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TStream;

// The blocks of the whole stream, as TBlockReads(Stream, 0, 0) gives them,
// with the same checks and errors. The stream is the source's until it is
// destroyed.
class TReadAheadBlocks : public TBlockSource {
public:
  explicit TReadAheadBlocks(TStream& Stream);
  ~TReadAheadBlocks() override;
  TReadAheadBlocks(const TReadAheadBlocks&) = delete;
  TReadAheadBlocks& operator=(const TReadAheadBlocks&) = delete;

  TBlock Next() override;
  std::int64_t Position() const override { return Handed; }

private:
  class TRing;

  TBlockReads Reads;
  // This thread counted among the busy readers while it hashes.
  TBusyReader Hashing;
  unsigned Usable;
  std::unique_ptr<TRing> Ahead;
  std::int64_t Handed = 0;

  // Starts or gives up the second thread as the processors allow.
  void FollowProcessors();
};

// The digest text of every block of TBlockReads(Stream, 0, 0), with its
// checks and errors, and OnProgress called after each block but the last;
// every byte goes to Also too, where there is one. None where OnProgress
// cancelled: a stopped read has no digest.
std::optional<std::string> DigestTextReadingAhead(TStream& Stream, void* Sender,
                                                  TDigestProgress OnProgress,
                                                  TBlockSink* Also = nullptr);
