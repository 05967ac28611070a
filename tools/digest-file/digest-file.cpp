// Prints the digest text of each file named on the command line, computed
// exactly as the window computes it, for scripts and benchmarks. Each line is
// "<digest text>  <name>", as md5sum writes its lines, in the order given.
// Files are read as the window reads its two, by the same reading run.
#include "CommandLine.h"
#include "ReadingRun.h"
#include "StreamErrors.h"

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Fully buffered: with thousands of small files, a write per line would cost
// more than hashing them.
char OutputBuffer[1 << 16];

// A name holding a backslash or a line break is written as md5sum writes it:
// the line starts with a backslash, and "\\", "\n" and "\r" stand for those
// characters, so that every file stays one line for scripts. Where names
// cannot hold them (Windows), the path is written as it is.
std::string LineOf(const std::string& Text, const std::string& Name) {
  if (!NamesMayHoldEscapedCharacters() || Name.find_first_of("\\\n\r") == std::string::npos) {
    return Text + "  " + Name + "\n";
  }
  std::string Line = "\\" + Text + "  ";
  for (const char Next : Name) {
    switch (Next) {
    case '\\':
      Line += "\\\\";
      break;
    case '\n':
      Line += "\\n";
      break;
    case '\r':
      Line += "\\r";
      break;
    default:
      Line += Next;
    }
  }
  return Line + "\n";
}

// What became of one file: its digest text, or the error that stopped it.
struct TOutcome {
  bool Done = false;
  bool Failed = false;
  std::string Text;
};

// Nothing thrown may leave a reading thread: every failure is the file's
// outcome.
TOutcome Hash(const std::string& Name, TFileRead& Read) noexcept {
  TOutcome Outcome;
  try {
    // The run is never stopped, so every read that ends has its digest.
    Outcome.Text = Read.FileDigest(Name).value();
  } catch (const std::exception& Error) {
    Outcome.Failed = true;
    Outcome.Text = Error.what();
  } catch (...) {
    Outcome.Failed = true;
    Outcome.Text = CannotReadFile(Name);
  }
  Outcome.Done = true;
  return Outcome;
}

// The files' outcomes as the reading threads hand them over, taken in the
// order given by the one thread that prints them.
class TOutcomes {
public:
  explicit TOutcomes(std::size_t FileCount) : Outcomes(FileCount) {}

  void Put(std::size_t File, TOutcome Outcome) {
    {
      const std::lock_guard<std::mutex> Lock(Guard);
      Outcomes[File] = std::move(Outcome);
    }
    Finished.notify_all();
  }

  // Waits for the file's outcome.
  TOutcome Take(std::size_t File) {
    std::unique_lock<std::mutex> Lock(Guard);
    TOutcome& Outcome = Outcomes[File];
    Finished.wait(Lock, [&Outcome] { return Outcome.Done; });
    return std::move(Outcome);
  }

private:
  std::vector<TOutcome> Outcomes;
  std::mutex Guard;
  std::condition_variable Finished;
};

} // namespace

int main(int ArgCount, char** Args) {
  UseByteExactOutput();
  const std::vector<std::string> Names = ProgramArguments(ArgCount, Args);
  if (Names.empty()) {
    std::fputs("usage: digest-file FILE...\n", stderr);
    return 2;
  }
  std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);

  const std::size_t FileCount = Names.size();
  // Held by the reading threads, which may outlive this function by a moment.
  const auto Outcomes = std::make_shared<TOutcomes>(FileCount);
  std::optional<TReadingRun> Reading;
  try {
    Reading.emplace(Names, std::nullopt,
                    [Names, Outcomes](std::size_t File, TFileRead& Read) -> TReadingRun::TShow {
                      Outcomes->Put(File, Hash(Names[File], Read));
                      return nullptr;
                    });
  } catch (const std::system_error& Error) {
    WriteText(stderr, std::string("digest-file: ") + Error.what() + "\n");
    return 1;
  }
  int Status = 0;
  bool Written = true;
  for (std::size_t File = 0; File < FileCount; ++File) {
    const TOutcome Outcome = Outcomes->Take(File);
    if (!Outcome.Failed) {
      Written = WriteText(stdout, LineOf(Outcome.Text, Names[File])) && Written;
    } else {
      // Keeps the lines in order when both streams go to the same place.
      std::fflush(stdout);
      WriteText(stderr, "digest-file: " + Outcome.Text + "\n");
      Status = 1;
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) || !Written) {
    std::perror("digest-file: cannot write the output");
    return 1;
  }
  return Status;
}
