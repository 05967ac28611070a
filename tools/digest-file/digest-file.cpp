// Prints the digest text of each file named on the command line, computed
// exactly as the window computes it, for scripts and benchmarks. Each line is
// "<digest text>  <name>", as md5sum writes its lines, in the order given.
// Files are read as the window reads its two: those on one rotating disk one
// after the other, the others at the same time.
#include "ReadOrder.h"
#include "StreamDigest.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Fully buffered: with thousands of small files, a write per line would cost
// more than hashing them.
char OutputBuffer[1 << 16];

// A name holding a backslash or a line break is written as md5sum writes it:
// the line starts with a backslash, and "\\", "\n" and "\r" stand for those
// characters, so that every file stays one line for scripts.
void PrintLine(const std::string& Text, const char* Name) {
  const bool Escaped = std::strpbrk(Name, "\\\n\r") != nullptr;
  std::printf("%s%s  ", Escaped ? "\\" : "", Text.c_str());
  for (const char* Next = Name; *Next != '\0'; ++Next) {
    switch (*Next) {
    case '\\':
      std::fputs("\\\\", stdout);
      break;
    case '\n':
      std::fputs("\\n", stdout);
      break;
    case '\r':
      std::fputs("\\r", stdout);
      break;
    default:
      std::putchar(*Next);
    }
  }
  std::putchar('\n');
}

// What became of one file: its digest text, or the error that stopped it.
struct TOutcome {
  bool Done = false;
  bool Failed = false;
  std::string Text;
};

// The rotating disks of each file named.
std::vector<std::set<std::string>> DisksOf(char** Names, std::size_t FileCount) {
  std::vector<std::set<std::string>> Disks;
  Disks.reserve(FileCount);
  for (std::size_t File = 0; File < FileCount; ++File) {
    Disks.push_back(RotatingDisksOf(Names[File]));
  }
  return Disks;
}

// Hashes the files of the queues that its workers take one by one, and hands
// each outcome to the one thread that prints them in the order given.
class THashing {
public:
  THashing(char** Names, std::size_t FileCount)
      : Names(Names), Queues(ReadQueues(DisksOf(Names, FileCount))), Outcomes(FileCount) {}

  // Reads on this many threads at most: the processors' count, and never
  // fewer than two, so that a file that takes long (a slow device, a stalled
  // share) does not hold up the files beside it.
  void Start() {
    const unsigned Wanted = std::max(2U, std::thread::hardware_concurrency());
    const std::size_t Count = std::min<std::size_t>(Wanted, Queues.size());
    for (std::size_t I = 0; I < Count; ++I) {
      try {
        Workers.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    // Without any thread of its own, this one reads every file before printing.
    if (Workers.empty()) {
      Work();
    }
  }

  // Waits for the file's outcome.
  TOutcome Take(std::size_t File) {
    std::unique_lock<std::mutex> Lock(Guard);
    TOutcome& Outcome = Outcomes[File];
    Finished.wait(Lock, [&Outcome] { return Outcome.Done; });
    return std::move(Outcome);
  }

  void Finish() {
    for (std::thread& Worker : Workers) {
      Worker.join();
    }
  }

private:
  char** Names;
  const std::vector<std::vector<std::size_t>> Queues;
  std::vector<TOutcome> Outcomes;
  std::vector<std::thread> Workers;
  std::mutex Guard;
  std::condition_variable Finished;
  std::size_t NextQueue = 0;

  void Work() {
    for (;;) {
      std::size_t Queue = 0;
      {
        const std::lock_guard<std::mutex> Lock(Guard);
        if (NextQueue == Queues.size()) {
          return;
        }
        Queue = NextQueue++;
      }
      for (const std::size_t File : Queues[Queue]) {
        TOutcome Outcome = Hash(Names[File]);
        Outcome.Done = true;
        {
          const std::lock_guard<std::mutex> Lock(Guard);
          Outcomes[File] = std::move(Outcome);
        }
        Finished.notify_all();
      }
    }
  }

  // Nothing thrown may leave a thread: every failure is the file's outcome.
  static TOutcome Hash(const char* Name) noexcept {
    TOutcome Outcome;
    try {
      Outcome.Text = FileDigestText(Name, ReadSharedForReading);
    } catch (const std::exception& Error) {
      Outcome.Failed = true;
      Outcome.Text = Error.what();
    } catch (...) {
      Outcome.Failed = true;
      Outcome.Text = "Cannot read file \"" + std::string(Name) + "\"";
    }
    return Outcome;
  }
};

} // namespace

int main(int ArgCount, char** Args) {
  if (ArgCount < 2) {
    std::fputs("usage: digest-file FILE...\n", stderr);
    return 2;
  }
  std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);

  const auto FileCount = static_cast<std::size_t>(ArgCount - 1);
  THashing Hashing(Args + 1, FileCount);
  Hashing.Start();
  int Status = 0;
  for (std::size_t File = 0; File < FileCount; ++File) {
    const TOutcome Outcome = Hashing.Take(File);
    if (!Outcome.Failed) {
      PrintLine(Outcome.Text, Args[File + 1]);
    } else {
      // Keeps the lines in order when both streams go to the same place.
      std::fflush(stdout);
      std::fprintf(stderr, "digest-file: %s\n", Outcome.Text.c_str());
      Status = 1;
    }
  }
  Hashing.Finish();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("digest-file: cannot write the output");
    return 1;
  }
  return Status;
}
