#include "PairRun.h"

#include "NamesNoFile.h"

#include <algorithm>
#include <memory>
#include <utility>

bool IsBlankPath(const std::string& Path) {
  return std::all_of(Path.begin(), Path.end(),
                     [](char C) { return static_cast<unsigned char>(C) <= 32; });
}

namespace {

bool IsDigest(const std::optional<TFileOutcome>& Outcome) {
  return Outcome && std::holds_alternative<std::string>(*Outcome);
}

bool IsError(const std::optional<TFileOutcome>& Outcome) {
  return Outcome && std::holds_alternative<std::exception_ptr>(*Outcome);
}

} // namespace

std::vector<TPairEvent> TOutcomeOrder::Settle(int Which, TFileOutcome Outcome,
                                              std::optional<TContentTagBytes> Tag) {
  std::vector<TPairEvent> Events;
  if (IsOver || Outcomes[Which]) {
    return Events;
  }
  Outcomes[Which] = std::move(Outcome);
  Tags[Which] = Tag;
  const std::optional<TFileOutcome>& First = Outcomes[0];
  const std::optional<TFileOutcome>& Second = Outcomes[1];
  if (IsError(First)) {
    Events.push_back({.Kind = TPairEvent::TKind::Failed,
                      .Which = 0,
                      .Error = std::get<std::exception_ptr>(*First)});
    IsOver = true;
    return Events;
  }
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
    // Two files that could not be hashed are not two equal digests; and two
    // equal MD5 digests are not the same bytes, which anyone can now make
    // happen on purpose: only the keyed tags tell.
    const bool SameDigest = IsDigest(First) && IsDigest(Second) &&
                            std::get<std::string>(*First) == std::get<std::string>(*Second);
    const bool SameBytes = Tags[0] && Tags[1] && SameTags(*Tags[0], *Tags[1]);
    Events.push_back({.Kind = TPairEvent::TKind::Finished,
                      .Match = SameDigest && SameBytes,
                      .SameDigestOtherBytes = SameDigest && !SameBytes});
  }
  IsOver = true;
  return Events;
}

// What the pair's reads leave to the window: the events their outcomes allow.
struct TPairRun::TState {
  std::array<TPairFile, 2> Files;
  TReceiver Receive;
  TDigestOf DigestOf;
  TOutcomeOrder Order;
  // Each file's tag under this run's key, which lives no longer than it
  // takes to make them. Made on the thread that starts the run, which the
  // program keeps: the library's state for a thread that uses it then lives
  // with that thread, not with the reading threads, which nothing waits for.
  // Each is let go of by the thread that reads its file, before the file's
  // outcome is shown.
  std::array<std::unique_ptr<TContentTag>, 2> Tags;

  struct TRead {
    TFileOutcome Outcome;
    std::optional<TContentTagBytes> Tag;
  };

  // Called under the reading run's lock; false once nothing more will be shown.
  bool Settle(int Which, TRead Read) {
    for (const TPairEvent& Event : Order.Settle(Which, std::move(Read.Outcome), Read.Tag)) {
      Receive(Event);
    }
    // A failed first file leaves the second's box empty: no use reading on.
    return !Order.Over();
  }

  // What became of file Which, into Made; false where the read was
  // stopped: there is nothing to show then.
  bool Outcome(int Which, TFileRead& Read, TRead& Made) {
    const std::unique_ptr<TContentTag> Tag = std::move(Tags[Which]);
    if (const auto* Error = std::get_if<std::exception_ptr>(&Files[Which])) {
      Made.Outcome = *Error;
      return true;
    }
    const std::string& Path = std::get<std::string>(Files[Which]);
    try {
      if (IsBlankPath(Path)) {
        Made.Outcome = TNoFile::Blank;
      } else if (NamesNoFile(Path)) {
        Made.Outcome = NamesFolder(Path) ? TNoFile::Folder : TNoFile::Missing;
      } else {
        // Fed from the same blocks as the digest: each file is read once.
        std::optional<std::string> Digest = DigestOf(Read, Path, *Tag);
        if (!Digest) {
          return false;
        }
        Made.Tag = Tag->Final();
        Made.Outcome = std::move(*Digest);
      }
    } catch (...) {
      Made.Tag.reset();
      Made.Outcome = std::current_exception();
    }
    return true;
  }
};

TPairRun::TPairRun(std::array<TPairFile, 2> Files, std::optional<TReadOrder> Order,
                   TReceiver Receive, TProgressPace Pace, TPairRunParts Parts)
    : State(std::make_shared<TState>()) {
  State->Files = std::move(Files);
  State->Receive = std::move(Receive);
  State->DigestOf = Parts.DigestOf ? std::move(Parts.DigestOf)
                                   : [](TFileRead& Read, const std::string& Path, TBlockSink& Tag) {
                                       return Read.FileDigest(Path, &Tag);
                                     };
  // An error that stands for the first file ends the run before any read.
  if (const auto* Error = std::get_if<std::exception_ptr>(&State->Files[0])) {
    State->Settle(0, {*Error, std::nullopt});
    return;
  }
  // A fresh key for every run: one that outlived a Compare could be learnt
  // from it and files made to pass the next.
  try {
    const TContentKey Key = Parts.DrawKey ? Parts.DrawKey() : TContentKey::Draw();
    for (std::unique_ptr<TContentTag>& Tag : State->Tags) {
      Tag = std::make_unique<TContentTag>(Key);
    }
  } catch (...) {
    // Without a key there is no verdict, and nothing to read for one.
    State->Settle(0, {std::current_exception(), std::nullopt});
    return;
  }
  // An error that stands for a file, and a blank path, lie on no disk.
  std::vector<std::string> Paths;
  for (const TPairFile& File : State->Files) {
    const auto* Path = std::get_if<std::string>(&File);
    Paths.push_back(Path && !IsBlankPath(*Path) ? *Path : std::string());
  }
  // The reads hold the pair's state, not the run: nothing holds itself.
  std::shared_ptr<TState> Pair = State;
  Reading.emplace(
      std::move(Paths), Order,
      [Pair](std::size_t File, TFileRead& Read) -> TReadingRun::TShow {
        const int Which = static_cast<int>(File);
        TState::TRead Outcome;
        if (!Pair->Outcome(Which, Read, Outcome)) {
          return nullptr;
        }
        return [Pair, Which, Outcome = std::move(Outcome)] { return Pair->Settle(Which, Outcome); };
      },
      [Pair](const TReadProgress& Done) {
        Pair->Receive({.Kind = TPairEvent::TKind::Progress,
                       .Which = static_cast<int>(Done.File),
                       .Read = Done.Read,
                       .Size = Done.Size});
      },
      Pace);
}

TPairRun::~TPairRun() {
  Stop();
}

void TPairRun::Stop() {
  if (Reading) {
    Reading->Stop();
  }
}
