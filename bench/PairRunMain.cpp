// The window's Compare without the window, for the benchmark: the two files
// read by the same run, in the order it chooses, from start to verdict.
//   pair-run FIRST SECOND
// Prints both digests and the verdict; exit status 0 for a verdict, 1 for
// an error.
#include "CommandLine.h"
#include "PairRun.h"

#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

int main(int ArgCount, char** Args) {
  UseByteExactOutput();
  const std::vector<std::string> Names = ProgramArguments(ArgCount, Args);
  if (Names.size() != 2) {
    std::fprintf(stderr, "usage: pair-run FIRST SECOND\n");
    return 2;
  }
  std::mutex Lock;
  std::condition_variable Ended;
  bool Over = false;
  int Status = 0;
  TPairRun Run({Names[0], Names[1]}, std::nullopt, [&](const TPairEvent& Event) {
    switch (Event.Kind) {
    case TPairEvent::TKind::Progress:
      return;
    case TPairEvent::TKind::Digest:
      std::printf("%s  %s\n", Event.Digest.c_str(), Names[Event.Which].c_str());
      return;
    case TPairEvent::TKind::NoFile:
      std::printf("(no file)  %s\n", Names[Event.Which].c_str());
      return;
    case TPairEvent::TKind::Failed:
      try {
        std::rethrow_exception(Event.Error);
      } catch (const std::exception& Error) {
        std::fprintf(stderr, "pair-run: %s\n", Error.what());
      }
      Status = 1;
      break;
    case TPairEvent::TKind::Finished:
      std::printf("%s\n", Event.Match ? "Match!" : "No Match!");
      break;
    }
    const std::lock_guard Guard(Lock);
    Over = true;
    Ended.notify_all();
  });
  std::unique_lock Guard(Lock);
  Ended.wait(Guard, [&] { return Over; });
  return Status;
}
