// A digest read ahead on a second thread is the digest read on one: the same
// text or error, the same progress, the same stop, whatever the stream does.
// This test's thread is the only reader, so wherever there is a second
// processor the reads go to a second thread.
#include "ReadAhead.h"

#include "BoundTo.h"
#include "MemoryStream.h"
#include "StreamDigest.h"
#include "WithinBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t Block = HashReadBlockSize;

struct AheadCase {
  const char* Name;
  std::int64_t Held;
  std::optional<std::int64_t> Reported{};
  bool Nominal = false;
  std::int64_t AtMost = INT64_MAX;
  // Cancel at this progress call (1 for the first), or never.
  int CancelAt = 0;
};

std::ostream& operator<<(std::ostream& Out, const AheadCase& Case) {
  return Out << Case.Name;
}

// What one way of reading made of a stream: its digest text or error, and
// the positions it reported.
struct Result {
  std::string Text{};
  std::vector<std::int64_t> Positions{};
  int CancelAt = 0;

  bool operator==(const Result&) const = default;
};

void PrintTo(const Result& Made, std::ostream* Out) {
  *Out << Made.Text << " after " << Made.Positions.size() << " reports";
}

void Record(void* Sender, std::int64_t Position, bool& Cancel) {
  auto& Made = *static_cast<Result*>(Sender);
  Made.Positions.push_back(Position);
  Cancel = static_cast<int>(Made.Positions.size()) == Made.CancelAt;
}

std::vector<std::uint8_t> BytesFor(const AheadCase& Case) {
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Case.Held));
  for (std::size_t At = 0; At < Bytes.size(); ++At) {
    Bytes[At] = static_cast<std::uint8_t>(At * 7 + At / 251);
  }
  return Bytes;
}

template <class TDigest> Result Made(const AheadCase& Case, TDigest Digest) {
  TMemoryStream Stream(BytesFor(Case));
  if (Case.Reported) {
    Stream.Reporting(*Case.Reported, Case.Nominal);
  }
  Stream.ReadingAtMost(Case.AtMost);
  Result Made;
  Made.CancelAt = Case.CancelAt;
  try {
    // A hang here is a reader that never hands over a block, never says it
    // is over, or is never woken to stop.
    const Watchdog Hang("the digest of a stream");
    Made.Text = Digest(Stream, &Made).value_or("no digest");
  } catch (const std::exception& Error) {
    Made.Text = std::string("error: ") + Error.what();
  }
  return Made;
}

class ReadAheadTest : public testing::TestWithParam<AheadCase> {};

// A stopped read has no digest: the one-thread form's digest of the bytes
// hashed before the stop is for the callers that ask for just those.
TEST_P(ReadAheadTest, GivesWhatOneThreadGives) {
  Result OnOne = Made(GetParam(), [](TStream& Stream, Result* Sender) {
    return std::optional(StreamDigestText(Stream, Sender, Record, 0, 0));
  });
  const Result Ahead = Made(GetParam(), [](TStream& Stream, Result* Sender) {
    return DigestTextReadingAhead(Stream, Sender, Record);
  });
  if (GetParam().CancelAt != 0) {
    OnOne.Text = "no digest";
  }
  EXPECT_EQ(Ahead, OnOne);
}

// Every byte hashed reaches the sink too, once and in order, whichever
// thread read it: what a second check of the same read is made from.
class SinkRecording : public TBlockSink {
public:
  void Add(const std::uint8_t* Bytes, std::size_t Length) override {
    Seen.insert(Seen.end(), Bytes, Bytes + Length);
  }
  std::vector<std::uint8_t> Seen;
};

TEST_P(ReadAheadTest, FeedsTheSinkTheBytesItHashes) {
  const AheadCase& Case = GetParam();
  const auto Sunk = [&Case](bool Ahead) {
    SinkRecording Sink;
    Made(Case, [&](TStream& Stream, Result* Sender) {
      if (Ahead) {
        return DigestTextReadingAhead(Stream, Sender, Record, &Sink);
      }
      TBlockReads Reads(Stream, 0, 0);
      return SourceDigestText(Reads, &Sink, Sender, Record);
    });
    return Sink.Seen;
  };
  const std::vector<std::uint8_t> OnOne = Sunk(false);
  EXPECT_TRUE(Sunk(true) == OnOne);
  const std::vector<std::uint8_t> Held = BytesFor(Case);
  const bool Whole =
      Case.CancelAt == 0 && (!Case.Reported || Case.Nominal || *Case.Reported <= Case.Held);
  if (Whole) {
    EXPECT_TRUE(OnOne == Held) << OnOne.size() << " of " << Held.size() << " bytes";
  } else {
    EXPECT_TRUE(std::equal(OnOne.begin(), OnOne.end(), Held.begin()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ReadAheadTest,
    testing::Values(AheadCase{"Empty", 0}, AheadCase{"OneByte", 1},
                    AheadCase{"OneBlockLessOne", Block - 1}, AheadCase{"OneBlock", Block},
                    AheadCase{"OneBlockAndOne", Block + 1}, AheadCase{"ThreeBlocks", 3 * Block},
                    AheadCase{"ManyBlocksAndSome", 40 * Block + 777},
                    AheadCase{"ShortReads", 5 * Block + 3, {}, false, 1000},
                    AheadCase{"ShrankInTheFirstBlock", 5000, 10000},
                    AheadCase{"ShrankLater", 4 * Block + 10, 6 * Block},
                    AheadCase{"ShrankAtABlockEdge", 3 * Block, 3 * Block + 1},
                    AheadCase{"Grew", 7 * Block + 5, 2 * Block},
                    AheadCase{"NominalSizeZero", 3 * Block + 9, 0, true},
                    AheadCase{"NominalSizeAPage", 2 * Block, 4096, true},
                    AheadCase{"CancelledAtTheFirstReport", 9 * Block, {}, false, INT64_MAX, 1},
                    AheadCase{"CancelledLater", 9 * Block, {}, false, INT64_MAX, 4}),
    [](const testing::TestParamInfo<AheadCase>& Info) { return std::string(Info.param.Name); });

// Readers that stay in their first progress report until let go, each
// counted as a reader of the process meanwhile.
class HeldReaders {
public:
  ~HeldReaders() {
    LetGo();
    for (std::thread& Reader : Readers) {
      Reader.join();
    }
  }

  // Starts Count readers and returns once each is held.
  void Start(int Count) {
    for (int Started = 0; Started < Count; ++Started) {
      Readers.emplace_back([this] {
        TMemoryStream Stream(BytesFor(AheadCase{"Held", 3 * Block}));
        DigestTextReadingAhead(Stream, this, Hold);
      });
    }
    std::unique_lock Guard(Lock);
    AwaitWithinBound("every other reader held in its first report", Changed, Guard,
                     [&] { return Held == Count; });
  }

  void LetGo() {
    const std::lock_guard Guard(Lock);
    Free = true;
    Changed.notify_all();
  }

private:
  std::vector<std::thread> Readers;
  std::mutex Lock;
  std::condition_variable Changed;
  int Held = 0;
  bool Free = false;

  static void Hold(void* Sender, std::int64_t, bool&) {
    auto& Self = *static_cast<HeldReaders*>(Sender);
    std::unique_lock Guard(Self.Lock);
    if (Self.Free) {
      return;
    }
    ++Self.Held;
    Self.Changed.notify_all();
    Self.Changed.wait(Guard, [&Self] { return Self.Free; });
  }
};

// A stream that counts the reads made on threads other than the one that
// opened it, and the reads underway there; each of those takes Pause, as
// on a slow disk.
class CountingOtherThreads final : public TStream {
public:
  CountingOtherThreads(std::vector<std::uint8_t> Bytes, std::chrono::milliseconds Pause = {})
      : Held(std::move(Bytes)), Pause(Pause) {}

  int ReadsElsewhere() const { return Elsewhere; }
  int ReadsUnderway() const { return Underway; }

  std::int64_t Size() override { return Held.Size(); }
  std::int64_t Position() override { return Held.Position(); }
  void Seek(std::int64_t Position) override { Held.Seek(Position); }
  std::int64_t Read(void* Buffer, std::int64_t Count) override {
    if (std::this_thread::get_id() == Opener) {
      return Held.Read(Buffer, Count);
    }
    ++Elsewhere;
    ++Underway;
    std::this_thread::sleep_for(Pause);
    const std::int64_t Got = Held.Read(Buffer, Count);
    --Underway;
    return Got;
  }
  std::string Name() const override { return "counted stream"; }

private:
  TMemoryStream Held;
  std::chrono::milliseconds Pause;
  const std::thread::id Opener = std::this_thread::get_id();
  std::atomic<int> Elsewhere = 0;
  std::atomic<int> Underway = 0;
};

// Reads a stream of Held bytes through the read-ahead source, hashing as the
// window does, on this thread; returns the blocks a second thread read and
// checks the digest against one thread's. Cancelled at the third progress
// report, the source ends its second thread wherever it was.
int ReadAheadBlocksOf(std::int64_t Held, bool Cancelled = false) {
  const AheadCase Case{"Counted", Held, {}, false, INT64_MAX, Cancelled ? 3 : 0};
  CountingOtherThreads Stream(BytesFor(Case));
  Result Ahead;
  Ahead.CancelAt = Case.CancelAt;
  {
    const Watchdog Hang("the hash of a stream read ahead");
    TReadAheadBlocks Source(Stream);
    Ahead.Text = SourceDigestText(Source, nullptr, &Ahead, Record).value_or("no digest");
  }
  if (!Cancelled) {
    const Result OnOne = Made(Case, [](TStream& Stream, Result* Sender) {
      return std::optional(StreamDigestText(Stream, Sender, Record, 0, 0));
    });
    EXPECT_EQ(Ahead, OnOne);
  } else {
    EXPECT_EQ(Ahead.Text, "no digest");
  }
  return Stream.ReadsElsewhere();
}

// Where a processor is free beside the hash, the blocks after the first are
// read by a second thread; where none is, no second thread starts; and the
// count of busy readers is back to none once the file is done.
TEST(ReadAheadThread, ReadsWhereAProcessorIsFreeAndOnlyThere) {
  EXPECT_FALSE(TBusyReader::Oversubscribed(0)) << "a busy reader is still counted";
  {
    const BoundTo One(1);
    EXPECT_TRUE(One.Bound());
    EXPECT_EQ(ReadAheadBlocksOf(40 * Block), 0);
  }
  EXPECT_FALSE(TBusyReader::Oversubscribed(0)) << "a busy reader is still counted";
  if (UsableProcessors() < 2) {
    GTEST_SKIP() << "one processor here: no second thread can be shown to read";
  }
  {
    const BoundTo Two(2);
    EXPECT_TRUE(Two.Bound());
    // Every block after the first, which is read before it starts, the
    // empty one that ends the data included.
    EXPECT_EQ(ReadAheadBlocksOf(40 * Block), 40);
    // A file of one block is not worth a thread.
    EXPECT_EQ(ReadAheadBlocksOf(Block - 1), 0);
    // Stopped while its second thread waits for room in a full ring.
    EXPECT_GT(ReadAheadBlocksOf(40 * Block, true), 0);
  }
  EXPECT_FALSE(TBusyReader::Oversubscribed(0)) << "a busy reader is still counted";
}

// A Compare stopped while the second thread is in a read: the source is not
// gone before that read is, or the read would land in freed blocks and the
// thread go on counting as a busy reader.
TEST(ReadAheadThread, EndsBeforeItsSourceDoes) {
  if (UsableProcessors() < 2) {
    GTEST_SKIP() << "one processor here: no second thread starts";
  }
  const BoundTo Two(2);
  EXPECT_TRUE(Two.Bound());
  CountingOtherThreads Stream(BytesFor(AheadCase{"Slow", 40 * Block}),
                              std::chrono::milliseconds(5));
  Result Made;
  Made.CancelAt = 3;
  {
    const Watchdog Hang("a stopped read ahead");
    TReadAheadBlocks Source(Stream);
    EXPECT_EQ(SourceDigestText(Source, nullptr, &Made, Record), std::nullopt);
  }
  EXPECT_GT(Stream.ReadsElsewhere(), 0) << "no second thread read";
  EXPECT_EQ(Stream.ReadsUnderway(), 0) << "a read of the second thread outlived its source";
  EXPECT_FALSE(TBusyReader::Oversubscribed(0)) << "a busy reader is still counted";
}

// Other files begun while one is read ahead take every processor: it goes on
// on its own thread from the block after those read ahead, none lost or
// hashed twice.
TEST(ReadAheadGivenUp, GivesWhatOneThreadGives) {
  const AheadCase Case{"GivenUp", 20 * Block + 123};
  const Result OnOne = Made(Case, [](TStream& Stream, Result* Sender) {
    return std::optional(StreamDigestText(Stream, Sender, Record, 0, 0));
  });
  HeldReaders Others;
  struct Sender {
    Result Made;
    HeldReaders& Others;
  } Taking{{}, Others};
  TMemoryStream Stream(BytesFor(Case));
  const Watchdog Hang("a read ahead given up");
  Taking.Made.Text = *DigestTextReadingAhead(Stream, &Taking, [](void* Of, std::int64_t At, bool&) {
    auto& Self = *static_cast<Sender*>(Of);
    Self.Made.Positions.push_back(At);
    if (Self.Made.Positions.size() == 3) {
      Self.Others.Start(static_cast<int>(UsableProcessors()));
    }
  });
  Others.LetGo();
  EXPECT_EQ(Taking.Made, OnOne);
}

} // namespace
