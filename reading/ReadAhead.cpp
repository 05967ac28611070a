#include "ReadAhead.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// A ring of blocks that the second thread fills while this one hashes. Each
// wake-up of a sleeping thread costs a trip through the kernel, and under a
// hypervisor one to the host as well, which can cost more than the copy it
// hides; so neither side is woken per block while both are busy. A reader
// that finds the ring full sleeps until half of it is free again, and the
// hash, which is the slower side where the file is in memory, wakes it only
// then: one wake-up per half ring. Where the reads are the slower side the
// hash waits for each block, and a wake-up is little beside a disk's read.
class TReadAheadBlocks::TRing {
public:
  // 16 blocks: 1.6 MiB a file, whatever its length.
  static constexpr int Slots = 16;

  // Starts the second thread, counted by Counted for as long as it runs.
  // Raises std::system_error where it cannot be started.
  TRing(TBlockReads& Reads, TBusyReader Counted)
      : Reads(Reads), Bytes(static_cast<std::size_t>(Slots) * HashReadBlockSize) {
    Reader = std::thread([this, Counted = std::move(Counted)] { ReadBlocks(); });
  }

  ~TRing() {
    Stop();
    Reader.join();
  }

  TRing(const TRing&) = delete;
  TRing& operator=(const TRing&) = delete;

  // The next block read ahead, and where it ends in the stream; none once the
  // second thread has stopped before the end and all it read is handed out:
  // the reads are the caller's again. Raises what a read raised. The block
  // stays the caller's until the next call.
  std::optional<TBlock> Next(std::int64_t& End) {
    std::unique_lock Guard(Lock);
    if (Held) {
      Held = false;
      Out = (Out + 1) % Slots;
      if (ReaderWaits && Free() >= Slots / 2) {
        ReaderWaits = false;
        ReaderWake.notify_one();
      }
    }
    if (Ready == 0 && !ReaderOver) {
      HasherWaits = true;
      HasherWake.wait(Guard, [this] { return Ready > 0 || ReaderOver; });
      HasherWaits = false;
    }
    if (Ready == 0) {
      return std::nullopt;
    }
    --Ready;
    Held = true;
    const TSlot& Slot = Ring[Out];
    Guard.unlock();
    if (Slot.Error) {
      std::rethrow_exception(Slot.Error);
    }
    End = Slot.End;
    return Slot.Block;
  }

  // Stops the second thread after the block it is reading; what it has read
  // is still handed out by Next.
  void Stop() {
    const std::lock_guard Guard(Lock);
    Stopping = true;
    ReaderWake.notify_one();
  }

  bool Stopped() {
    const std::lock_guard Guard(Lock);
    return Stopping;
  }

private:
  struct TSlot {
    TBlock Block;
    std::int64_t End = 0;
    std::exception_ptr Error;
  };

  TBlockReads& Reads;
  std::vector<std::uint8_t> Bytes;
  std::array<TSlot, Slots> Ring;
  std::thread Reader;
  std::mutex Lock;
  std::condition_variable ReaderWake;
  std::condition_variable HasherWake;
  // Ready slots follow the one the caller holds (Out, where Held), in the
  // ring's order; the rest are free, and the reader fills them in turn.
  int Out = 0;
  bool Held = false;
  int Ready = 0;
  bool ReaderWaits = false;
  bool HasherWaits = false;
  bool Stopping = false;
  bool ReaderOver = false;

  int Free() const { return Slots - Ready - (Held ? 1 : 0); }

  void ReadBlocks() {
    for (int Into = 0;; Into = (Into + 1) % Slots) {
      {
        std::unique_lock Guard(Lock);
        if (!Stopping && Free() == 0) {
          ReaderWaits = true;
          ReaderWake.wait(Guard, [this] { return Stopping || Free() >= Slots / 2; });
          ReaderWaits = false;
        }
        if (Stopping) {
          Over();
          return;
        }
      }
      TSlot& Slot = Ring[Into];
      bool Last = true;
      try {
        Slot.Block =
            Reads.ReadInto(Bytes.data() + static_cast<std::size_t>(Into) * HashReadBlockSize);
        Slot.End = Reads.Position();
        Last = Slot.Block.Last;
      } catch (...) {
        Slot.Error = std::current_exception();
      }
      const std::lock_guard Guard(Lock);
      ++Ready;
      if (Last) {
        Over();
        return;
      }
      if (HasherWaits) {
        HasherWake.notify_one();
      }
    }
  }

  // Under the lock.
  void Over() {
    ReaderOver = true;
    HasherWake.notify_one();
  }
};

TReadAheadBlocks::TReadAheadBlocks(TStream& Stream)
    : Reads(Stream, 0, 0), Usable(UsableProcessors()) {}

TReadAheadBlocks::~TReadAheadBlocks() = default;

void TReadAheadBlocks::FollowProcessors() {
  if (Ahead) {
    if (TBusyReader::Oversubscribed(Usable) && !Ahead->Stopped()) {
      Ahead->Stop();
    }
    return;
  }
  // Only a file longer than a block is worth a second thread; one is started
  // as soon as a processor is spare and takes every read until the
  // processors are all taken by others (a second file began meanwhile).
  if (Reads.Position() < HashReadBlockSize) {
    return;
  }
  std::optional<TBusyReader> Counted = TBusyReader::IfProcessorSpare(Usable);
  if (!Counted) {
    return;
  }
  try {
    Ahead = std::make_unique<TRing>(Reads, std::move(*Counted));
  } catch (const std::system_error&) {
    // No thread to be had: the reads stay on this one.
  }
}

TBlock TReadAheadBlocks::Next() {
  FollowProcessors();
  if (Ahead) {
    std::int64_t End = 0;
    if (const std::optional<TBlock> Block = Ahead->Next(End)) {
      Handed = End;
      return *Block;
    }
    // All it read is handed out: the reads are this thread's again.
    Ahead.reset();
  }
  const TBlock Block = Reads.Next();
  Handed = Reads.Position();
  return Block;
}

std::optional<std::string> DigestTextReadingAhead(TStream& Stream, void* Sender,
                                                  TDigestProgress OnProgress, TBlockSink* Also) {
  TReadAheadBlocks Source(Stream);
  return SourceDigestText(Source, Also, Sender, OnProgress);
}
