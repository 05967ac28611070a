// What the tests of the two digests of a Compare share: a collector of a
// run's events, a folder of files for each case, and the order a Compare
// chooses by itself on this machine.
#pragma once

#include "NamedPipe.h"
#include "PairRun.h"
#include "SparseFile.h"
#include "TempFolder.h"
#include "WithinBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Collects a run's events and waits for its end.
class Collector {
public:
  TPairRun::TReceiver Receiver() {
    return [this](const TPairEvent& Event) {
      const std::lock_guard Guard(Lock);
      Events.push_back(Event);
      if (Event.Kind == TPairEvent::TKind::Failed || Event.Kind == TPairEvent::TKind::Finished) {
        Ended = true;
      }
      Changed.notify_all();
    };
  }

  // The events but progress once the run has ended.
  std::vector<TPairEvent> OutcomesAtEnd() {
    std::unique_lock Guard(Lock);
    AwaitWithinBound("the run's last event, its verdict or its error", Changed, Guard,
                     [this] { return Ended; });
    std::vector<TPairEvent> Outcomes;
    std::copy_if(Events.begin(), Events.end(), std::back_inserter(Outcomes),
                 [](const TPairEvent& Event) { return Event.Kind != TPairEvent::TKind::Progress; });
    return Outcomes;
  }

  void AwaitProgress() {
    WaitUntil("a progress report", [](const std::vector<TPairEvent>& Seen) {
      return std::any_of(Seen.begin(), Seen.end(), [](const TPairEvent& Event) {
        return Event.Kind == TPairEvent::TKind::Progress;
      });
    });
  }

  // Waits until the events so far satisfy Done, or gives up waiting for What.
  void WaitUntil(const char* What,
                 const std::function<bool(const std::vector<TPairEvent>&)>& Done) {
    std::unique_lock Guard(Lock);
    AwaitWithinBound(What, Changed, Guard, [&] { return Done(Events); });
  }

  std::vector<TPairEvent> Seen() {
    const std::lock_guard Guard(Lock);
    return Events;
  }

private:
  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<TPairEvent> Events;
  bool Ended = false;
};

// A folder of its own for each case, with two small files and a pipe.
class PairRunFixture : public testing::Test {
protected:
  void SetUp() override {
    std::ofstream(Folder / "abc") << "abc";
    std::ofstream(Folder / "message") << "message digest";
    Pipe.emplace(Folder, "pipe");
  }

  std::string PathOf(const std::string& Name) const { return Utf8Of(Folder / Name); }

  // A file of holes: read at the engine's speed, with no disk under it.
  std::string Sparse(const std::string& Name, std::uintmax_t Size) const {
    const std::string Path = PathOf(Name);
    MakeSparseFile(Path, Size);
    return Path;
  }

  TempFolder Scratch;
  const std::filesystem::path Folder = Scratch.Path();
  // A pipe, which the file stream refuses: in the folder where the system
  // keeps pipes in folders.
  std::optional<TNamedPipe> Pipe;
};

// The order a Compare chooses by itself, on this machine: a large first file
// and a small second one in Folder; true if the second's digest shows while
// the first is still being read, that is, the two are read at once.
inline bool SecondShowsWhileFirstReads(const std::filesystem::path& Folder) {
  const std::string Large = Utf8Of(Folder / "large");
  const std::string Small = Utf8Of(Folder / "abc");
  MakeSparseFile(Large, std::uintmax_t{1} << 36);
  std::ofstream(Folder / "abc") << "abc";
  // Far less than the large file, far more than the small one takes.
  const std::int64_t Enough = std::int64_t{256} << 20;
  Collector Events;
  TPairRun Run({Large, Small}, std::nullopt, Events.Receiver(),
               {.FirstAfterSeconds = 0, .EverySeconds = 0});
  bool SecondShown = false;
  Events.WaitUntil("the second digest, or enough of the first file read",
                   [&](const std::vector<TPairEvent>& Seen) {
                     for (const TPairEvent& Event : Seen) {
                       if (Event.Kind == TPairEvent::TKind::Digest && Event.Which == 1) {
                         SecondShown = true;
                         return true;
                       }
                       if (Event.Kind == TPairEvent::TKind::Progress && Event.Which == 0 &&
                           Event.Read >= Enough) {
                         return true;
                       }
                     }
                     return false;
                   });
  Run.Stop();
  return SecondShown;
}
