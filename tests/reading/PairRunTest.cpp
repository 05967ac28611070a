// The two digests of a Compare off the window's thread: whatever order the
// two files end in, and whether they are read at once or one after the
// other, the events are those of reading them one after the other; a stop
// ends the reads and reports nothing more.
#include "PairRun.h"
#include "CollidingPair.h"
#include "OpenHandles.h"
#include "PairRunFixture.h"
#include "Processors.h"
#include "RotatingDisks.h"
#include "WithinBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ErrorText(const std::exception_ptr& Error) {
  if (!Error) {
    return "(none)";
  }
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    return E.what();
  } catch (...) {
    return "(not a std::exception)";
  }
}

} // namespace

// Two events are alike when they would show alike: errors by their message.
bool operator==(const TPairEvent& Left, const TPairEvent& Right) {
  return Left.Kind == Right.Kind && Left.Which == Right.Which && Left.Digest == Right.Digest &&
         Left.NoFile == Right.NoFile && ErrorText(Left.Error) == ErrorText(Right.Error) &&
         Left.Match == Right.Match && Left.SameDigestOtherBytes == Right.SameDigestOtherBytes &&
         Left.Read == Right.Read && Left.Size == Right.Size;
}

void PrintTo(const TPairEvent& Event, std::ostream* Out) {
  switch (Event.Kind) {
  case TPairEvent::TKind::Progress:
    *Out << "progress " << Event.Which << " " << Event.Read << " of " << Event.Size;
    return;
  case TPairEvent::TKind::Digest:
    *Out << "digest " << Event.Which << " " << Event.Digest;
    return;
  case TPairEvent::TKind::NoFile:
    *Out << "no file " << Event.Which << " reason " << static_cast<int>(Event.NoFile);
    return;
  case TPairEvent::TKind::Failed:
    *Out << "failed " << Event.Which << " " << ErrorText(Event.Error);
    return;
  case TPairEvent::TKind::Finished:
    *Out << (Event.Match ? "match" : "no match")
         << (Event.SameDigestOtherBytes ? ", same digest, other bytes" : "");
    return;
  }
  *Out << "kind " << static_cast<int>(Event.Kind);
}

namespace {

const std::string AbcDigest = "900150983CD24FB0D6963F7D28E17F72";
const std::string MessageDigestDigest = "F96B697D7CB7938D525A2F31AAF161D0";

std::exception_ptr ErrorSaying(const std::string& Message) {
  return std::make_exception_ptr(std::runtime_error(Message));
}

// An event as one line, so that a run's events compare as a list.
std::string Described(const TPairEvent& Event) {
  const std::string Which = std::to_string(Event.Which);
  switch (Event.Kind) {
  case TPairEvent::TKind::Progress:
    return "progress " + Which;
  case TPairEvent::TKind::Digest:
    return "digest " + Which + " " + Event.Digest;
  case TPairEvent::TKind::NoFile:
    switch (Event.NoFile) {
    case TNoFile::Missing:
      return "no file " + Which + " missing";
    case TNoFile::Folder:
      return "no file " + Which + " folder";
    case TNoFile::Blank:
      return "no file " + Which + " blank";
    }
    break;
  case TPairEvent::TKind::Failed:
    return "failed " + Which + " " + ErrorText(Event.Error);
  case TPairEvent::TKind::Finished:
    return Event.Match ? "match" : "no match";
  }
  return "?";
}

struct OrderCase {
  const char* Name;
  // The files' outcomes in the order they end.
  std::vector<std::pair<int, TFileOutcome>> Ends;
  std::vector<std::string> Shown;
};

class OutcomeOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OutcomeOrderTest, ShowsWhatOneAfterTheOtherWouldShow) {
  TOutcomeOrder Order;
  std::vector<std::string> Shown;
  for (const auto& [Which, Outcome] : GetParam().Ends) {
    // A digest comes with the tag of its bytes; here the same digest stands
    // for the same bytes.
    std::optional<TContentTagBytes> Tag;
    if (const auto* Digest = std::get_if<std::string>(&Outcome)) {
      Tag.emplace();
      std::copy_n(Digest->begin(), Tag->size(), Tag->begin());
    }
    for (const TPairEvent& Event : Order.Settle(Which, Outcome, Tag)) {
      Shown.push_back(Described(Event));
    }
  }
  EXPECT_EQ(Shown, GetParam().Shown);
  EXPECT_TRUE(Order.Over());
}

const TFileOutcome NoFile = TNoFile::Missing;
const TFileOutcome Folder = TNoFile::Folder;
const TFileOutcome Abc = AbcDigest;
const TFileOutcome Message = MessageDigestDigest;
const TFileOutcome FirstError = ErrorSaying("first");
const TFileOutcome SecondError = ErrorSaying("second");

INSTANTIATE_TEST_SUITE_P(
    Ends, OutcomeOrderTest,
    testing::Values(
        OrderCase{"FirstEndsFirst",
                  {{0, Abc}, {1, Abc}},
                  {"digest 0 " + AbcDigest, "digest 1 " + AbcDigest, "match"}},
        OrderCase{"SecondEndsFirst",
                  {{1, Message}, {0, Abc}},
                  {"digest 1 " + MessageDigestDigest, "digest 0 " + AbcDigest, "no match"}},
        OrderCase{"FirstFailsWhileSecondReads", {{0, FirstError}, {1, Abc}}, {"failed 0 first"}},
        // The second's digest was shown; the first's failure empties its box.
        OrderCase{"FirstFailsAfterSecondsDigest",
                  {{1, Abc}, {0, FirstError}},
                  {"digest 1 " + AbcDigest, "failed 0 first"}},
        OrderCase{"SecondFailsFirst",
                  {{1, SecondError}, {0, Abc}},
                  {"digest 0 " + AbcDigest, "failed 1 second"}},
        OrderCase{"SecondFailsLast",
                  {{0, Abc}, {1, SecondError}},
                  {"digest 0 " + AbcDigest, "failed 1 second"}},
        OrderCase{"BothFailSecondFirst", {{1, SecondError}, {0, FirstError}}, {"failed 0 first"}},
        OrderCase{"BothFailFirstFirst", {{0, FirstError}, {1, SecondError}}, {"failed 0 first"}},
        OrderCase{"FirstIsMissing",
                  {{0, NoFile}, {1, Abc}},
                  {"no file 0 missing", "digest 1 " + AbcDigest, "no match"}},
        OrderCase{"FirstIsMissingSecondFails",
                  {{1, SecondError}, {0, NoFile}},
                  {"no file 0 missing", "failed 1 second"}},
        // Why a box is empty shows as soon as it is known, as a digest does.
        OrderCase{"BothMissing",
                  {{1, NoFile}, {0, Folder}},
                  {"no file 1 missing", "no file 0 folder", "no match"}},
        // The first file's error empties the second's box, reason and all.
        OrderCase{"SecondIsMissingFirstFails",
                  {{1, NoFile}, {0, FirstError}},
                  {"no file 1 missing", "failed 0 first"}}),
    [](const testing::TestParamInfo<OrderCase>& Info) { return Info.param.Name; });

TPairEvent DigestOf(int Which, const std::string& Digest) {
  return {.Kind = TPairEvent::TKind::Digest, .Which = Which, .Digest = Digest};
}

TPairEvent NoFileOf(int Which, TNoFile Reason) {
  return {.Kind = TPairEvent::TKind::NoFile, .Which = Which, .NoFile = Reason};
}

TPairEvent FailedWith(int Which, const std::string& Message) {
  return {.Kind = TPairEvent::TKind::Failed, .Which = Which, .Error = ErrorSaying(Message)};
}

TPairEvent Verdict(bool Match) {
  return {.Kind = TPairEvent::TKind::Finished, .Match = Match};
}

struct RunCase {
  const char* Name;
  std::string First; // a name in the folder, "!" for an error that stands for it,
                     // "(blank)" for an empty path, "(blanks)" for one of blanks only,
                     // "(pipe)" for the pipe
  std::string Second;
  // What reading them one after the other shows ("PIPE" stands for the
  // pipe's name in messages).
  std::vector<TPairEvent> Shown;
  // What else reading them at once may show, when the second ends first.
  std::vector<TPairEvent> SecondFirst{};
};

class PairRunTest : public PairRunFixture,
                    public testing::WithParamInterface<std::tuple<RunCase, TReadOrder>> {
protected:
  std::vector<TPairEvent> Placed(std::vector<TPairEvent> Events) const {
    for (TPairEvent& Event : Events) {
      if (Event.Error) {
        std::string Message = ErrorText(Event.Error);
        const std::string Placeholder = "PIPE";
        if (const auto At = Message.find(Placeholder); At != std::string::npos) {
          Message.replace(At, Placeholder.size(), Pipe->Path());
        }
        Event.Error = ErrorSaying(Message);
      }
    }
    return Events;
  }
};

TEST_P(PairRunTest, ReportsAsOneAfterTheOther) {
  const auto& [Case, Order] = GetParam();
  const auto File = [this](const std::string& Name) -> TPairFile {
    if (Name == "!") {
      return ErrorSaying("stands for the file");
    }
    if (Name == "(blanks)") {
      return std::string(" \t\n ");
    }
    if (Name == "(pipe)") {
      return Pipe->Path();
    }
    return Name == "(blank)" ? std::string() : PathOf(Name);
  };
  Collector Events;
  TPairRun Run({File(Case.First), File(Case.Second)}, Order, Events.Receiver());
  const std::vector<TPairEvent> Seen = Events.OutcomesAtEnd();
  if (Order == TReadOrder::AtOnce && !Case.SecondFirst.empty() &&
      Seen == Placed(Case.SecondFirst)) {
    return;
  }
  EXPECT_EQ(Seen, Placed(Case.Shown));
}

const std::string PipeRefused = "Cannot open file \"PIPE\". Not a regular file";

INSTANTIATE_TEST_SUITE_P(
    Files, PairRunTest,
    testing::Combine(
        testing::Values(
            RunCase{"Equal",
                    "abc",
                    "abc",
                    {DigestOf(0, AbcDigest), DigestOf(1, AbcDigest), Verdict(true)},
                    {DigestOf(1, AbcDigest), DigestOf(0, AbcDigest), Verdict(true)}},
            // The second's digest may show before the first fails; the
            // failure empties its box.
            RunCase{"FirstFails",
                    "(pipe)",
                    "abc",
                    {FailedWith(0, PipeRefused)},
                    {DigestOf(1, AbcDigest), FailedWith(0, PipeRefused)}},
            RunCase{"SecondFails",
                    "abc",
                    "(pipe)",
                    {DigestOf(0, AbcDigest), FailedWith(1, PipeRefused)}},
            RunCase{"BothFail", "(pipe)", "!", {FailedWith(0, PipeRefused)}},
            RunCase{"FirstStandsForAnError", "!", "abc", {FailedWith(0, "stands for the file")}},
            RunCase{
                "FirstIsMissing",
                "missing",
                "message",
                {NoFileOf(0, TNoFile::Missing), DigestOf(1, MessageDigestDigest), Verdict(false)},
                {DigestOf(1, MessageDigestDigest), NoFileOf(0, TNoFile::Missing), Verdict(false)}},
            RunCase{"FirstIsAFolder",
                    ".",
                    "abc",
                    {NoFileOf(0, TNoFile::Folder), DigestOf(1, AbcDigest), Verdict(false)},
                    {DigestOf(1, AbcDigest), NoFileOf(0, TNoFile::Folder), Verdict(false)}},
            RunCase{"BothMissing",
                    "missing",
                    "gone",
                    {NoFileOf(0, TNoFile::Missing), NoFileOf(1, TNoFile::Missing), Verdict(false)},
                    {NoFileOf(1, TNoFile::Missing), NoFileOf(0, TNoFile::Missing), Verdict(false)}},
            RunCase{"SecondIsBlank",
                    "abc",
                    "(blank)",
                    {DigestOf(0, AbcDigest), NoFileOf(1, TNoFile::Blank), Verdict(false)},
                    {NoFileOf(1, TNoFile::Blank), DigestOf(0, AbcDigest), Verdict(false)}},
            // Blanks alone name no file chosen, as an empty path does: not a
            // missing file whose name is blanks.
            RunCase{"FirstIsOnlyBlanks",
                    "(blanks)",
                    "abc",
                    {NoFileOf(0, TNoFile::Blank), DigestOf(1, AbcDigest), Verdict(false)},
                    {DigestOf(1, AbcDigest), NoFileOf(0, TNoFile::Blank), Verdict(false)}}),
        testing::Values(TReadOrder::AtOnce, TReadOrder::OneAfterOther)),
    [](const testing::TestParamInfo<std::tuple<RunCase, TReadOrder>>& Info) {
      return std::string(std::get<0>(Info.param).Name) +
             (std::get<1>(Info.param) == TReadOrder::AtOnce ? "AtOnce" : "OneAfterTheOther");
    });

// "Match!" needs the same bytes (CollidingPair.h).

struct SameBytesCase {
  const char* Name;
  // Which of the colliding heads each file starts with; -1 for the second:
  // the first file's path again.
  int First;
  int Second;
  // The bytes after the head, the same in both files.
  std::size_t Suffix;
  bool Match;
};

class SameBytesTest : public PairRunFixture,
                      public testing::WithParamInterface<std::tuple<SameBytesCase, TReadOrder>> {
protected:
  std::string Written(const std::string& Name, const std::string& Head, std::size_t Suffix) {
    std::string Bytes = Head;
    Bytes.reserve(Head.size() + Suffix);
    for (std::size_t At = 0; At < Suffix; ++At) {
      Bytes.push_back(static_cast<char>(At * 13 + At / 4099));
    }
    std::ofstream(PathOf(Name), std::ios::binary) << Bytes;
    return PathOf(Name);
  }
};

TEST_P(SameBytesTest, MatchesOnlyTheSameBytes) {
  const auto& [Case, Order] = GetParam();
  const std::string First = Written("first", Colliding[Case.First], Case.Suffix);
  const std::string Second =
      Case.Second < 0 ? First : Written("second", Colliding[Case.Second], Case.Suffix);
  Collector Events;
  TPairRun Run({First, Second}, Order, Events.Receiver());
  const std::vector<TPairEvent> Seen = Events.OutcomesAtEnd();
  ASSERT_EQ(Seen.size(), 3U);
  // The boxes show the two MD5 digests, equal, as before.
  EXPECT_EQ(Seen[0].Kind, TPairEvent::TKind::Digest);
  EXPECT_EQ(Seen[1].Kind, TPairEvent::TKind::Digest);
  EXPECT_EQ(Seen[0].Digest, Seen[1].Digest);
  if (Case.Suffix == 0) {
    EXPECT_EQ(Seen[0].Digest, CollidingDigest);
  }
  EXPECT_EQ(Seen[2], (TPairEvent{.Kind = TPairEvent::TKind::Finished,
                                 .Match = Case.Match,
                                 .SameDigestOtherBytes = !Case.Match}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SameBytesTest,
    testing::Combine(testing::Values(SameBytesCase{"CollidingPair", 0, 1, 0, false},
                                     // Many blocks, so that a second thread reads ahead
                                     // where the files are read one after the other.
                                     SameBytesCase{"CollidingPairAndSixtyFourMiB", 0, 1,
                                                   std::size_t{64} << 20, false},
                                     SameBytesCase{"FileAndItsCopy", 1, 1, 300000, true},
                                     SameBytesCase{"FileAndItself", 0, -1, 300000, true}),
                     testing::Values(TReadOrder::AtOnce, TReadOrder::OneAfterOther)),
    [](const testing::TestParamInfo<std::tuple<SameBytesCase, TReadOrder>>& Info) {
      return std::string(std::get<0>(Info.param).Name) +
             (std::get<1>(Info.param) == TReadOrder::AtOnce ? "AtOnce" : "OneAfterTheOther");
    });

void SystemWithoutRandom(std::uint8_t*, std::size_t) {
  throw std::runtime_error("no random source here");
}

// Without a key there is no verdict: the run fails before it reads a byte.
TEST_F(PairRunFixture, NoKeyNoVerdict) {
  Collector Events;
  TPairRun Run({PathOf("abc"), PathOf("abc")}, TReadOrder::AtOnce, Events.Receiver(), {},
               {.DrawKey = [] { return TContentKey::Draw(SystemWithoutRandom); }});
  const std::vector<TPairEvent> Seen = Events.OutcomesAtEnd();
  ASSERT_EQ(Seen.size(), 1U);
  EXPECT_EQ(Seen[0].Kind, TPairEvent::TKind::Failed);
  EXPECT_NE(ErrorText(Seen[0].Error).find("so there is no verdict"), std::string::npos)
      << ErrorText(Seen[0].Error);
}

// The first report comes once a file has been read for a while, with the
// bytes read so far of its size, and the next ones no closer than the pace.
TEST_F(PairRunFixture, ProgressOnlyWhileAReadLasts) {
  const std::uintmax_t Size = std::uintmax_t{1} << 36;
  const std::string Large = Sparse("large", Size);
  Collector Events;
  const auto Start = std::chrono::steady_clock::now();
  TPairRun Run({PathOf("abc"), Large}, TReadOrder::AtOnce, Events.Receiver());
  Events.AwaitProgress();
  const double FirstAfter =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  std::printf("first progress after %.3f s\n", FirstAfter);
  EXPECT_GE(FirstAfter, 0.5);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Run.Stop();
  const double Reporting =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() - FirstAfter;
  const std::vector<TPairEvent> Seen = Events.Seen();
  std::int64_t LastRead = 0;
  int Progress = 0;
  for (const TPairEvent& Event : Seen) {
    if (Event.Kind == TPairEvent::TKind::Progress) {
      ++Progress;
      EXPECT_EQ(Event.Which, 1);
      EXPECT_EQ(Event.Size, static_cast<std::int64_t>(Size));
      EXPECT_GT(Event.Read, LastRead);
      LastRead = Event.Read;
    } else {
      EXPECT_EQ(Described(Event), "digest 0 " + AbcDigest);
    }
  }
  // At ten a second at most after the first report.
  std::printf("%d reports in %.3f s\n", Progress, Reporting);
  EXPECT_GE(Progress, 1);
  EXPECT_LE(Progress, 2 + static_cast<int>(Reporting * 10));
}

// A stop reports nothing more and ends the read at its next block, without
// waiting for it.
TEST_F(PairRunFixture, StopEndsTheReadsAndReportsNothingMore) {
  const std::string Large = Sparse("large", std::uintmax_t{1} << 36);
  for (const TReadOrder Order : {TReadOrder::AtOnce, TReadOrder::OneAfterOther}) {
    Collector Events;
    TPairRun Run({Large, Large}, Order, Events.Receiver(), {.FirstAfterSeconds = 0});
    Events.AwaitProgress();
    Run.Stop();
    const std::size_t AtStop = Events.Seen().size();
    const auto Stopped = std::chrono::steady_clock::now();
    // Reading the whole file would take a minute or more.
    while (HoldsOpen(Large) &&
           std::chrono::steady_clock::now() - Stopped < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("file closed %.3f s after the stop\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Stopped).count());
    EXPECT_FALSE(HoldsOpen(Large));
    EXPECT_EQ(Events.Seen().size(), AtStop);
  }
}

// Two files on one rotating disk are read one after the other, so that the
// disk does not seek back and forth between them.
TEST_F(PairRunFixture, FilesOnOneRotatingDiskAreReadOneAfterTheOther) {
  if (RotatingDisksOf(Utf8Of(Folder)).empty()) {
    GTEST_SKIP() << Folder << " lies on no rotating disk here";
  }
  EXPECT_FALSE(SecondShowsWhileFirstReads(Folder));
}

// Two files of the same length whose bytes differ only far into them, or
// whose lengths differ by the last byte, under one MD5 digest made equal
// for the test: only the tags of every block read can tell them apart.
struct LateDifferenceCase {
  const char* Name;
  std::size_t Size;
  // Where the second file's byte differs from the first's; none for the same
  // bytes.
  std::optional<std::size_t> DiffersAt;
  // The second file is one byte longer instead.
  bool Longer = false;
};

class LateDifferenceTest
    : public PairRunFixture,
      public testing::WithParamInterface<std::tuple<LateDifferenceCase, TReadOrder>> {};

constexpr std::size_t Block = HashReadBlockSize;

TEST_P(LateDifferenceTest, OnlyTheSameBytesMatch) {
  const auto& [Case, Order] = GetParam();
  std::string Bytes(Case.Size, '\0');
  for (std::size_t At = 0; At < Bytes.size(); ++At) {
    Bytes[At] = static_cast<char>(At * 29 + At / 1021);
  }
  std::ofstream(PathOf("first"), std::ios::binary) << Bytes;
  if (Case.DiffersAt) {
    Bytes[*Case.DiffersAt] = static_cast<char>(~Bytes[*Case.DiffersAt]);
  }
  if (Case.Longer) {
    Bytes.push_back('\0');
  }
  std::ofstream(PathOf("second"), std::ios::binary) << Bytes;
  // The real reads feed the tags; the MD5 part is the same for both.
  const TDigestOf SameDigest = [](TFileRead& Read, const std::string& Path, TBlockSink& Tag) {
    const std::optional<std::string> Digest = Read.FileDigest(Path, &Tag);
    return Digest ? std::optional<std::string>(CollidingDigest) : std::nullopt;
  };
  Collector Events;
  TPairRun Run({PathOf("first"), PathOf("second")}, Order, Events.Receiver(), {},
               {.DigestOf = SameDigest});
  const bool Same = !Case.DiffersAt && !Case.Longer;
  EXPECT_EQ(Events.OutcomesAtEnd().back(), (TPairEvent{.Kind = TPairEvent::TKind::Finished,
                                                       .Match = Same,
                                                       .SameDigestOtherBytes = !Same}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LateDifferenceTest,
    testing::Combine(
        testing::Values(LateDifferenceCase{"SameBytes", 5 * Block + 100, std::nullopt},
                        LateDifferenceCase{"InTheSecondBlock", 5 * Block + 100, Block + 10},
                        LateDifferenceCase{"InALaterBlock", 5 * Block + 100, 4 * Block},
                        LateDifferenceCase{"InTheShortLastBlock", 5 * Block + 100, 5 * Block + 50},
                        LateDifferenceCase{"TheLastByte", 5 * Block + 100, 5 * Block + 99},
                        LateDifferenceCase{"OneByteLonger", 3 * Block, std::nullopt, true}),
        testing::Values(TReadOrder::AtOnce, TReadOrder::OneAfterOther)),
    [](const testing::TestParamInfo<std::tuple<LateDifferenceCase, TReadOrder>>& Info) {
      return std::string(std::get<0>(Info.param).Name) +
             (std::get<1>(Info.param) == TReadOrder::AtOnce ? "AtOnce" : "OneAfterTheOther");
    });

// Passes blocks on to Tag, but holds the hash in the third until let go.
class HeldAtTheThirdBlock : public TBlockSink {
public:
  HeldAtTheThirdBlock(TBlockSink& Tag, std::atomic<bool>& Free) : Tag(Tag), Free(Free) {}
  void Add(const std::uint8_t* Bytes, std::size_t Length) override {
    if (++Blocks == 3) {
      while (!Free) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    Tag.Add(Bytes, Length);
  }

private:
  TBlockSink& Tag;
  std::atomic<bool>& Free;
  int Blocks = 0;
};

// A Compare stopped while its second thread waits for room in a ring it has
// filled: the stop wakes it, and the file is let go of.
TEST_F(PairRunFixture, StopWakesAReaderWaitingForRoom) {
  if (UsableProcessors() < 2) {
    GTEST_SKIP() << "one processor here: no file is read ahead";
  }
  const std::string Large = Sparse("large", std::uintmax_t{1} << 30);
  std::atomic<bool> Free = false;
  Collector Events;
  TPairRun Run({Large, PathOf("abc")}, TReadOrder::OneAfterOther, Events.Receiver(), {},
               {.DigestOf = [&Free](TFileRead& Read, const std::string& Path, TBlockSink& Tag) {
                 HeldAtTheThirdBlock Held(Tag, Free);
                 return Read.FileDigest(Path, &Held);
               }});
  // The hash holds the third block; the second thread, which reads from
  // the second on, fills its 16 slots and then waits for half of them to be
  // free again.
  const std::int64_t Full = 17 * static_cast<std::int64_t>(Block);
  {
    const Watchdog Hang("the ring filled while the hash is held");
    while (ReadingOffset(Large) < Full) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  Run.Stop();
  Free = true;
  const Watchdog Hang("the stopped run letting go of its file");
  while (HoldsOpen(Large)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(ReadingOffset(Large), -1);
}

} // namespace
