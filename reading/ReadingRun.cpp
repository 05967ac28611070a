#include "ReadingRun.h"

#include "DetachedThread.h"
#include "ErrorTexts.h"
#include "FileStream.h"
#include "Processors.h"
#include "ReadAhead.h"
#include "ReadQueues.h"
#include "RotatingDisks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <numeric>
#include <system_error>
#include <utility>

namespace {

using TClock = std::chrono::steady_clock;

TClock::duration Seconds(double Count) {
  return std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Count));
}

// The order as queues of files, each read one after the other, the queues
// beside each other.
std::vector<std::vector<std::size_t>> QueuesFor(const std::vector<std::string>& Paths,
                                                std::optional<TReadOrder> Order,
                                                const TDisksOf& DisksOf) {
  if (Order == TReadOrder::OneAfterOther) {
    std::vector<std::size_t> All(Paths.size());
    std::iota(All.begin(), All.end(), std::size_t{0});
    return {All};
  }
  std::vector<std::set<std::string>> Disks(Paths.size());
  if (!Order) {
    for (std::size_t File = 0; File < Paths.size(); ++File) {
      if (!Paths[File].empty()) {
        Disks[File] = DisksOf ? DisksOf(Paths[File]) : RotatingDisksOf(Paths[File]);
      }
    }
  }
  return ReadQueues(Disks);
}

} // namespace

struct TReadingRunState {
  std::vector<std::string> Paths;
  std::optional<TReadOrder> Order;
  TReadingRun::TWork Work;
  TReadingRun::TProgressReceiver Progress;
  TProgressPace Pace;
  TDisksOf DisksOf;

  // Guards the calls out and the queues' sharing out.
  std::mutex Lock;
  // The one sign of a stop, for the reads to see between blocks; set under
  // the lock, so that nothing is shown once it is.
  std::atomic<bool> Stopped{false};
  std::vector<std::vector<std::size_t>> Queues;
  std::size_t NextQueue = 0;

  void Stop() {
    const std::lock_guard Guard(Lock);
    Stopped = true;
  }

  void Show(const TReadingRun::TShow& What) {
    const std::lock_guard Guard(Lock);
    if (!Stopped && What && !What()) {
      Stopped = true;
    }
  }

  void Report(const TReadProgress& Done) {
    const std::lock_guard Guard(Lock);
    if (!Stopped && Progress) {
      Progress(Done);
    }
  }

  // Takes queue after queue until none is left or the run stops.
  void ReadTheQueues() {
    for (;;) {
      std::size_t Queue = 0;
      {
        const std::lock_guard Guard(Lock);
        if (Stopped || NextQueue == Queues.size()) {
          return;
        }
        Queue = NextQueue++;
      }
      for (const std::size_t File : Queues[Queue]) {
        if (Stopped) {
          return;
        }
        TFileRead Read(*this, File);
        Show(Work(File, Read));
      }
    }
  }

  // Runs on the first reading thread: the order touches the disks.
  void Start(const std::shared_ptr<TReadingRunState>& Self) {
    Queues = QueuesFor(Paths, Order, DisksOf);
    // As many threads as processors, and never fewer than two, so that a
    // file that takes long (a slow device, a stalled share) does not hold up
    // the files beside it; this one is the first.
    const std::size_t Wanted = std::max(2U, UsableProcessors());
    const std::size_t Count = std::min(Wanted, Queues.size());
    for (std::size_t More = 1; More < Count; ++More) {
      if (!StartDetachedThread([Self] { Self->ReadTheQueues(); })) {
        break;
      }
    }
    ReadTheQueues();
  }
};

namespace {

// What the progress callback of one file's read needs.
struct TPacing {
  TReadingRunState& Run;
  TReadProgress Done;
  TClock::time_point NextReport;

  static void OnBlock(void* Sender, std::int64_t Position, bool& Cancel) {
    auto& Pacing = *static_cast<TPacing*>(Sender);
    if (Pacing.Run.Stopped) {
      Cancel = true;
      return;
    }
    const TClock::time_point Now = TClock::now();
    if (Now < Pacing.NextReport) {
      return;
    }
    Pacing.NextReport = Now + Seconds(Pacing.Run.Pace.EverySeconds);
    Pacing.Done.Read = Position;
    Pacing.Run.Report(Pacing.Done);
  }
};

} // namespace

std::optional<std::string> TFileRead::FileDigest(const std::string& Path, TBlockSink* Also) {
  TFileStream Stream(Path, ReadSharedForReading);
  TPacing Pacing{Run,
                 {.File = File, .Read = 0, .Size = Stream.SizeIsNominal() ? -1 : Stream.Size()},
                 TClock::now() + Seconds(Run.Pace.FirstAfterSeconds)};
  return DigestTextReadingAhead(Stream, &Pacing, TPacing::OnBlock, Also);
}

TReadingRun::TReadingRun(std::vector<std::string> Paths, std::optional<TReadOrder> Order,
                         TWork Work, TProgressReceiver Progress, TProgressPace Pace,
                         TDisksOf DisksOf)
    : State(std::make_shared<TReadingRunState>()) {
  State->Paths = std::move(Paths);
  State->Order = Order;
  State->Work = std::move(Work);
  State->Progress = std::move(Progress);
  State->Pace = Pace;
  State->DisksOf = std::move(DisksOf);
  std::shared_ptr<TReadingRunState> Self = State;
  if (!StartDetachedThread([Self] { Self->Start(Self); })) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            NoReadingThread());
  }
}

TReadingRun::~TReadingRun() {
  Stop();
}

void TReadingRun::Stop() {
  State->Stop();
}
