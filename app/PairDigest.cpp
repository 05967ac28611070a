/*
 * Hashes two files on background threads and reports progress, digests, failures and a verdict as
 * events. Each file's result goes from Outcome through Hash to TState::Settle, where TOutcomeOrder
 * decides which events it releases. One lock covers that ordering and the calls to the receiver,
 * so events arrive one at a time. Stopped is also read without the lock, which lets a read under
 * way notice a stop at its next progress call.
 */
#include "PairDigest.h"

#include "FileStream.h"
#include "NamesNoFile.h"
#include "ReadOrder.h"
#include "StreamDigest.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

#include <system_error>

#include <pthread.h>

namespace {

bool IsDigest(const std::optional<TFileOutcome>& Outcome) {
  return Outcome && std::holds_alternative<std::string>(*Outcome);
}

bool IsError(const std::optional<TFileOutcome>& Outcome) {
  return Outcome && std::holds_alternative<std::exception_ptr>(*Outcome);
}

using TClock = std::chrono::steady_clock;

} // namespace

// Takes the outcomes in either order; a second outcome for the same file, or one after the end,
// yields nothing. If file 1's digest comes first, it is shown at once, and file 0's later yields
// Digest 0 and then Finished. If file 1's error comes first, nothing is shown until file 0
// settles.
std::vector<TPairEvent> TOutcomeOrder::Settle(int Which, TFileOutcome Outcome) {
  std::vector<TPairEvent> Events;
  if (IsOver || Outcomes[Which]) {
    return Events;
  }
  Outcomes[Which] = std::move(Outcome);
  const std::optional<TFileOutcome>& First = Outcomes[0];
  const std::optional<TFileOutcome>& Second = Outcomes[1];
  // The first file's error ends the run without waiting for the second, whose digest may already
  // have been shown.
  if (IsError(First)) {
    Events.push_back({.Kind = TPairEvent::TKind::Failed,
                      .Which = 0,
                      .Error = std::get<std::exception_ptr>(*First)});
    IsOver = true;
    return Events;
  }
  // Each call looks at both files again, so OutcomeShown keeps the one that settled earlier from
  // being reported twice.
  for (int File : {0, 1}) {
    if (!Outcomes[File] || IsError(Outcomes[File]) || OutcomeShown[File]) {
      continue;
    }
    OutcomeShown[File] = true;
    if (const auto* NoFile = std::get_if<TNoFile>(&*Outcomes[File])) {
      Events.push_back({.Kind = TPairEvent::TKind::NoFile, .Which = File, .NoFile = *NoFile});
    } else {
      Events.push_back({.Kind = TPairEvent::TKind::Digest,
                        .Which = File,
                        .Digest = std::get<std::string>(*Outcomes[File])});
    }
  }
  // The second file's error waits for the first file's outcome, which wins
  // if it is an error too.
  if (!First || !Second) {
    return Events;
  }
  if (IsError(Second)) {
    Events.push_back({.Kind = TPairEvent::TKind::Failed,
                      .Which = 1,
                      .Error = std::get<std::exception_ptr>(*Second)});
  } else {
    // Two files that could not be hashed are not two equal digests.
    const bool Match = IsDigest(First) && IsDigest(Second) &&
                       std::get<std::string>(*First) == std::get<std::string>(*Second);
    Events.push_back({.Kind = TPairEvent::TKind::Finished, .Match = Match});
  }
  IsOver = true;
  return Events;
}

// Shared by the TPairRun and its threads, so it outlives the run object while a read is still
// ending. Files and Pace are set before a thread starts and only read afterwards, so they need no
// lock.
struct TPairRun::TState {
  std::array<TPairFile, 2> Files;
  TProgressPace Pace;

  std::mutex Lock;
  TReceiver Receive;
  TOutcomeOrder Order;
  std::atomic<bool> Stopped{false};

  // What the progress callback of one file's read needs.
  struct TReading {
    TState* Run;
    int Which;
    std::int64_t Size;
    TClock::time_point Start;
    TClock::time_point NextReport;
  };

  // Called with Lock held, which is not recursive: a receiver that called Stop from inside the
  // callback would block on itself.
  void Deliver(const std::vector<TPairEvent>& Events) {
    if (Receive) {
      for (const TPairEvent& Event : Events) {
        Receive(Event);
      }
    }
  }

  void Settle(int Which, TFileOutcome Outcome) {
    const std::lock_guard Guard(Lock);
    // A stop may have come after the read ended but before the lock was taken, so the flag is
    // looked at again here.
    if (Stopped) {
      return;
    }
    Deliver(Order.Settle(Which, std::move(Outcome)));
    if (Order.Over()) {
      // A failed first file leaves the second's box empty: no use reading on.
      Stopped = true;
      Receive = nullptr;
    }
  }

  static void OnProgress(void* Sender, std::int64_t Position, bool& Cancel) {
    auto& Reading = *static_cast<TReading*>(Sender);
    TState& Run = *Reading.Run;
    if (Run.Stopped) {
      Cancel = true;
      return;
    }
    const TClock::time_point Now = TClock::now();
    if (Now < Reading.NextReport) {
      return;
    }
    // Counted from now, not from the time last due, so a long gap between calls is not followed by
    // a burst of reports.
    Reading.NextReport = Now + std::chrono::duration_cast<TClock::duration>(
                                   std::chrono::duration<double>(Run.Pace.EverySeconds));
    const std::lock_guard Guard(Run.Lock);
    // The first check was made without the lock; a stop may have come in between.
    if (!Run.Stopped) {
      Run.Deliver({{.Kind = TPairEvent::TKind::Progress,
                    .Which = Reading.Which,
                    .Read = Position,
                    .Size = Reading.Size}});
    }
  }

  // Gives errors back as values, whether they stood for the file from the start or were thrown
  // while opening or reading it.
  TFileOutcome Outcome(int Which) {
    if (const auto* Error = std::get_if<std::exception_ptr>(&Files[Which])) {
      return *Error;
    }
    const std::string& Path = std::get<std::string>(Files[Which]);
    try {
      if (Path.empty()) {
        return TNoFile::Blank;
      }
      if (NamesNoFile(Path)) {
        return NamesFolder(Path) ? TNoFile::Folder : TNoFile::Missing;
      }
      TFileStream Stream(Path, ReadSharedForReading);
      const TClock::time_point Start = TClock::now();
      // A size of -1 marks one that cannot be relied on; the window then shows the amount read
      // instead of a percentage. Reading lives on this stack frame, which lasts as long as the
      // digest call that uses it.
      TReading Reading{this, Which, Stream.SizeIsNominal() ? -1 : Stream.Size(), Start,
                       Start + std::chrono::duration_cast<TClock::duration>(
                                   std::chrono::duration<double>(Pace.FirstAfterSeconds))};
      return StreamDigestText(Stream, &Reading, OnProgress, 0, 0);
    } catch (...) {
      return std::current_exception();
    }
  }

  // A stopped run's digests are of what was read before the stop, and go
  // nowhere.
  void Hash(int Which) {
    if (!Stopped) {
      TFileOutcome Result = Outcome(Which);
      Settle(Which, std::move(Result));
    }
  }

  // Without a given order, the files are read in turn only if both are paths that share a rotating
  // disk; an error in place of a path leaves AtOnce.
  void RunFrom(std::optional<TReadOrder> ReadOrder, const std::shared_ptr<TState>& Self) {
    if (!ReadOrder) {
      const auto* First = std::get_if<std::string>(&Files[0]);
      const auto* Second = std::get_if<std::string>(&Files[1]);
      ReadOrder = First && Second && ShareRotatingDisk(*First, *Second) ? TReadOrder::OneAfterOther
                                                                        : TReadOrder::AtOnce;
    }
    // If the second thread cannot be started, control falls through and this thread reads both
    // files in turn.
    if (ReadOrder == TReadOrder::AtOnce && StartThread(Self, [Self] { Self->Hash(1); })) {
      Hash(0);
      return;
    }
    Hash(0);
    Hash(1);
  }

  // A detached thread that holds the state; false where none can be made. It
  // takes no signals, so that one meant for the program never interrupts its
  // reads.
  static bool StartThread(const std::shared_ptr<TState>& Self, std::function<void()> Body) {
    sigset_t All;
    sigset_t Before;
    sigfillset(&All);
    // A new thread inherits its creator's signal mask, so all signals are blocked before it is
    // made and the caller's mask is put back afterwards, also on failure.
    pthread_sigmask(SIG_SETMASK, &All, &Before);
    bool Started = true;
    try {
      std::thread([Self, Body = std::move(Body)] {
        try {
          Body();
        } catch (...) {
          // Every outcome is caught where it is made; nothing may end the
          // program from here.
        }
      }).detach();
    } catch (...) {
      Started = false;
    }
    pthread_sigmask(SIG_SETMASK, &Before, nullptr);
    return Started;
  }
};

TPairRun::TPairRun(std::array<TPairFile, 2> Files, std::optional<TReadOrder> Order,
                   TReceiver Receive, TProgressPace Pace)
    : State(std::make_shared<TState>()) {
  State->Files = std::move(Files);
  State->Pace = Pace;
  State->Receive = std::move(Receive);
  // An error that stands for the first file ends the run before any read.
  if (std::holds_alternative<std::exception_ptr>(State->Files[0])) {
    // Here the receiver is called on the constructing thread, before the constructor returns.
    State->Settle(0, std::get<std::exception_ptr>(State->Files[0]));
    return;
  }
  std::shared_ptr<TState> Self = State;
  if (!TState::StartThread(State, [Self, Order] { Self->RunFrom(Order, Self); })) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "No thread could be started to read the files");
  }
}

TPairRun::~TPairRun() {
  Stop();
}

// Waits for a delivery in progress; once this returns, the receiver is not called again. The
// threads are not joined: they end by themselves, holding the state until then.
void TPairRun::Stop() {
  const std::lock_guard Guard(State->Lock);
  State->Stopped = true;
  State->Receive = nullptr;
}
