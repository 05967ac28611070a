#include "ReadAhead.h"

#include "MD5.h"
#include "Stream.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// The processors this process may run on, as the scheduler tells it; one
// where it cannot be told.
unsigned UsableProcessors() {
  cpu_set_t Set;
  CPU_ZERO(&Set);
  if (sched_getaffinity(0, sizeof Set, &Set) != 0) {
    return 1;
  }
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&Set)));
}

// The threads of this process that read or hash a file right now. A second
// thread for a file is worth it only while a processor is left for it: where
// every one is taken (both files of a Compare on two), it would only share a
// processor with the hash it is meant to run beside.
std::atomic<unsigned> LiveReaders{0};

// Counts a thread among the live readers until it ends.
class TLiveReader {
public:
  // Counted already (TakeSpareProcessor).
  struct TCounted {};
  explicit TLiveReader(TCounted) {}
  TLiveReader() { ++LiveReaders; }
  ~TLiveReader() { --LiveReaders; }
  TLiveReader(const TLiveReader&) = delete;
  TLiveReader& operator=(const TLiveReader&) = delete;
};

// More live readers than processors: a second thread of a file then only
// takes turns with a hash, its own or another file's.
bool Oversubscribed() {
  static const unsigned Usable = UsableProcessors();
  return LiveReaders.load() > Usable;
}

// Counts one more live reader if a processor is left for it.
bool TakeSpareProcessor() {
  static const unsigned Usable = UsableProcessors();
  unsigned Live = LiveReaders.load();
  while (Live < Usable) {
    if (LiveReaders.compare_exchange_weak(Live, Live + 1)) {
      return true;
    }
  }
  return false;
}

// Two blocks: the second thread reads into one while this one hashes the
// other, so that memory stays at two blocks whatever the file's length.
class TReadAhead {
public:
  explicit TReadAhead(TBlockReads& Reads) : Reads(Reads) {}
  ~TReadAhead() { Finish(); }
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // Starts the second thread, which has been counted as a live reader; false
  // where it cannot be, and then the reads stay with the caller.
  bool Start() {
    try {
      Reader = std::thread([this] { ReadBlocks(); });
      return true;
    } catch (...) {
      --LiveReaders;
      return false;
    }
  }

  // The next block, once read: its bytes and length, or -1 past the end;
  // none once Finish has been called and the blocks read before it are
  // hashed, where the caller reads on by itself. Raises what the read
  // raised. The block stays the caller's until the next call.
  std::optional<std::int64_t> Next(const std::uint8_t*& Bytes) {
    std::unique_lock Guard(Lock);
    if (Taken >= 0) {
      Slots[Taken].Full = false;
      Taken = -1;
      Changed.notify_one();
    }
    TSlot& Slot = Slots[Turn];
    Changed.wait(Guard, [this, &Slot] { return Slot.Full || Quit; });
    if (!Slot.Full) {
      return std::nullopt;
    }
    if (Slot.Error) {
      std::rethrow_exception(Slot.Error);
    }
    Bytes = Slot.Bytes.data();
    Taken = Turn;
    Turn ^= 1;
    return Slot.Got;
  }

  // Where the block the caller holds ends in the stream.
  std::int64_t Hashed() const { return Slots[Taken].End; }

  // Stops the second thread after the block it is reading, and waits for it:
  // the stream is not its own. What it has read is still handed out by Next.
  void Finish() {
    {
      const std::lock_guard Guard(Lock);
      Quit = true;
    }
    Changed.notify_one();
    if (Reader.joinable()) {
      Reader.join();
    }
  }

  bool Finishing() const { return Quit; }

private:
  struct TSlot {
    std::vector<std::uint8_t> Bytes = std::vector<std::uint8_t>(HashReadBlockSize);
    std::int64_t Got = 0;
    std::int64_t End = 0;
    std::exception_ptr Error;
    bool Full = false;
  };

  TBlockReads& Reads;
  std::thread Reader;
  std::mutex Lock;
  std::condition_variable Changed;
  TSlot Slots[2];
  // The slot the next block comes in, and the one the caller holds (-1: none).
  int Turn = 0;
  int Taken = -1;
  bool Quit = false;

  void ReadBlocks() {
    const TLiveReader Counted{TLiveReader::TCounted{}};
    for (int Into = 0;; Into ^= 1) {
      TSlot& Slot = Slots[Into];
      {
        std::unique_lock Guard(Lock);
        Changed.wait(Guard, [&] { return Quit || !Slot.Full; });
        if (Quit) {
          return;
        }
      }
      bool Last = false;
      try {
        Slot.Got = Reads.Next(Slot.Bytes.data());
        Slot.End = Reads.Position();
        Last = Slot.Got < static_cast<std::int64_t>(HashReadBlockSize);
      } catch (...) {
        Slot.Error = std::current_exception();
        Last = true;
      }
      {
        const std::lock_guard Guard(Lock);
        Slot.Full = true;
      }
      Changed.notify_one();
      if (Last) {
        return;
      }
    }
  }
};

} // namespace

std::string DigestTextReadingAhead(TStream& Stream, void* Sender, TDigestProgress OnProgress) {
  const TLiveReader Counted;
  TDigestContext Context;
  MD5Init(Context);
  std::vector<std::uint8_t> Buffer(HashReadBlockSize);
  TBlockReads Reads(Stream, 0, 0);
  std::optional<TReadAhead> Ahead;
  bool Cancel = false;
  for (;;) {
    // Only a file longer than a block is worth a second thread; one is
    // started as soon as a processor is spare and takes every read until the
    // processors are all taken by others (a second file began meanwhile).
    if (!Ahead && Reads.Position() >= HashReadBlockSize && TakeSpareProcessor()) {
      Ahead.emplace(Reads);
      if (!Ahead->Start()) {
        Ahead.reset();
      }
    } else if (Ahead && !Ahead->Finishing() && Oversubscribed()) {
      Ahead->Finish();
    }
    const std::uint8_t* Bytes = Buffer.data();
    std::optional<std::int64_t> Kept;
    if (Ahead) {
      Kept = Ahead->Next(Bytes);
      if (!Kept) {
        // All it read is hashed: the reads are this thread's again.
        Ahead.reset();
      }
    }
    const std::int64_t Got = Kept ? *Kept : Reads.Next(Buffer.data());
    if (Got < 0) {
      break;
    }
    FeedSliced(Context, Bytes, static_cast<std::int32_t>(Got));
    // The rest reports no progress.
    if (Got < HashReadBlockSize) {
      break;
    }
    if (OnProgress != nullptr) {
      // Where the blocks hashed so far end: the reads may be a block ahead.
      const std::int64_t Hashed = Ahead ? Ahead->Hashed() : Reads.Position();
      OnProgress(Sender, Hashed, Cancel);
      if (Cancel) {
        break;
      }
    }
  }
  // The stream is the caller's again.
  Ahead.reset();
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  return DigestText(Digest);
}
