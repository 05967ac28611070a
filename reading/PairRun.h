// The two digests of a Compare, computed on threads of their own so that the
// window's thread never waits for a read: one file after the other, or both
// at once, with the outcome of one after the other either way.
#pragma once

#include "ContentKey.h"
#include "ContentTag.h"
#include "ReadingRun.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Why a file has nothing to hash: its path names nothing, names a folder, or
// is blank.
enum class TNoFile { Missing, Folder, Blank };

// A path of nothing but characters whose code is 32 or below (none at all,
// blanks, line breaks) is no file chosen, for the window and the run alike.
bool IsBlankPath(const std::string& Path);

// What a run reports, in the order it is to be shown. Which is 0 for the
// first file, 1 for the second.
struct TPairEvent {
  enum class TKind {
    // Which has been read for a while: Read bytes of Size, or Size -1 where
    // the file's size says nothing of its length.
    Progress,
    // Which's digest, Digest.
    Digest,
    // Which has nothing to hash, for the reason NoFile.
    NoFile,
    // The run ends with Which's Error; Which's box and every later one are
    // left empty.
    Failed,
    // The run ends with both outcomes known; Match only for two equal digests
    // of files that hold the same bytes. SameDigestOtherBytes: the digests
    // are equal, yet the bytes differ.
    Finished,
  };
  TKind Kind = TKind::Progress;
  int Which = 0;
  std::string Digest{};
  TNoFile NoFile = TNoFile::Missing;
  std::exception_ptr Error{};
  bool Match = false;
  bool SameDigestOtherBytes = false;
  std::int64_t Read = 0;
  std::int64_t Size = 0;
};

// What became of one file: nothing to hash and why, its digest, or the error
// that ended its reading.
using TFileOutcome = std::variant<TNoFile, std::string, std::exception_ptr>;

// Decides which events the outcomes allow to be shown, whatever order they
// come in: the first file's error wins over the second's, each digest (or
// why there is none) shows once its file is done, and the verdict only when both are known.
class TOutcomeOrder {
public:
  // Tag is the keyed tag of the bytes a digest was made from; a verdict of
  // "Match!" needs both, and equal.
  std::vector<TPairEvent> Settle(int Which, TFileOutcome Outcome,
                                 std::optional<TContentTagBytes> Tag = std::nullopt);
  // Nothing more will be shown: a file failed or the verdict is out.
  bool Over() const { return IsOver; }

private:
  std::array<std::optional<TFileOutcome>, 2> Outcomes;
  std::array<std::optional<TContentTagBytes>, 2> Tags;
  std::array<bool, 2> OutcomeShown{};
  bool IsOver = false;
};

// A file of a Compare: the path to read, or an error that stands for it
// without any read (a name that cannot be told from another).
using TPairFile = std::variant<std::string, std::exception_ptr>;

// Reads a file, feeding every byte to Tag, and gives its MD5 digest text;
// none where the read was stopped.
using TDigestOf = std::function<std::optional<std::string>(TFileRead& Read, const std::string& Path,
                                                           TBlockSink& Tag)>;

// The parts of a run that a test may stand in for; each empty one is the
// run's own.
struct TPairRunParts {
  // Draws the key of the files' byte check: TContentKey::Draw. Where none
  // can be drawn, the run fails at once and reads nothing.
  std::function<TContentKey()> DrawKey = nullptr;
  // TFileRead::FileDigest.
  TDigestOf DigestOf = nullptr;
};

class TPairRun {
public:
  using TReceiver = std::function<void(const TPairEvent&)>;

  // Starts reading at once; Receive is called on the reading threads, under
  // the run's lock, so it must only hand the event on. Without an Order, the
  // files are read in the order TReadingRun chooses for them.
  TPairRun(std::array<TPairFile, 2> Files, std::optional<TReadOrder> Order, TReceiver Receive,
           TProgressPace Pace = {}, TPairRunParts Parts = {});
  // Stops it.
  ~TPairRun();
  TPairRun(const TPairRun&) = delete;
  TPairRun& operator=(const TPairRun&) = delete;

  // Once this returns no event is reported; each read ends at its next block.
  // Nothing waits for a read: a thread held in the kernel ends on its own,
  // or with the program.
  void Stop();

  struct TState;

private:
  std::shared_ptr<TState> State;
  // None where the first file stands for an error: nothing is read then.
  std::optional<TReadingRun> Reading;
};
