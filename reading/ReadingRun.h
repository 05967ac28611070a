// Reads several files off the caller's thread, each file's digest on a
// reading thread: files that lie on one rotating disk one after the other, so
// that the disk does not seek back and forth between them, all others at
// once. The window's Compare and digest-file both read through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TBlockSink;

enum class TReadOrder { OneAfterOther, AtOnce };

// Progress is reported only for a read that has lasted this long, so that
// small files show none, and then no more often than this.
struct TProgressPace {
  double FirstAfterSeconds = 0.5;
  double EverySeconds = 0.1;
};

// How far the read of file File has come: Read bytes of Size, or Size -1
// where the file's size says nothing of its length.
struct TReadProgress {
  std::size_t File = 0;
  std::int64_t Read = 0;
  std::int64_t Size = 0;
};

// What a reading run's threads share: its files, its stop, its lock.
struct TReadingRunState;

// What one file's work reads through: the run's progress, its stop, and a
// second thread that reads ahead while this one hashes, where a processor is
// spare for it.
class TFileRead {
public:
  // The MD5 digest text of the whole file at Path, opened for reading while
  // others may only read it (EFOpenError where it cannot be, EReadError for
  // a read that fails or a file that shrinks meanwhile); every byte read
  // goes to Also too, where there is one. A stopped run ends the read at its
  // next block, with no digest.
  std::optional<std::string> FileDigest(const std::string& Path, TBlockSink* Also = nullptr);

  TFileRead(TReadingRunState& Run, std::size_t File) : Run(Run), File(File) {}

private:
  TReadingRunState& Run;
  std::size_t File;
};

// The rotating disks a file lies on (RotatingDisksOf, unless a test stands in
// for the machine's disks).
using TDisksOf = std::function<std::set<std::string>(const std::string& Path)>;

class TReadingRun {
public:
  // What a file's work leaves to be shown once it is done; called under the
  // run's lock unless the run has been stopped. False: nothing more is
  // wanted, and the run stops.
  using TShow = std::function<bool()>;
  // Reads file File through Read, on a reading thread; nothing it throws
  // leaves the thread, but it should catch what it means to show.
  using TWork = std::function<TShow(std::size_t File, TFileRead& Read)>;
  using TProgressReceiver = std::function<void(const TReadProgress&)>;

  // Starts at once; Paths are the files' paths as far as the order goes (an
  // empty one lies on no disk). Without an Order, files whose disks share a
  // rotating one are read one after the other, the rest at once; that is
  // told on a reading thread, as it touches the disks. Progress and Show are
  // called on the reading threads, under the run's lock, so they must only
  // hand on what they are given. Raises std::system_error where no thread
  // can be started.
  TReadingRun(std::vector<std::string> Paths, std::optional<TReadOrder> Order, TWork Work,
              TProgressReceiver Progress = nullptr, TProgressPace Pace = {},
              TDisksOf DisksOf = nullptr);
  // Stops it.
  ~TReadingRun();
  TReadingRun(const TReadingRun&) = delete;
  TReadingRun& operator=(const TReadingRun&) = delete;

  // Once this returns nothing more is shown or reported; each read ends at
  // its next block. Nothing waits for a read: a thread held in the kernel
  // ends on its own, or with the program.
  void Stop();

private:
  std::shared_ptr<TReadingRunState> State;
};
