// A FUSE file system of files that misbehave as real ones do on network and
// user-space file systems, for the tests of the file layer and digest-file:
//
//   interrupted-read  every read fails with EINTR
//   interrupted-open  every open fails with EINTR
//   failing-read      every read fails with EIO
//   short-reads       300000 bytes, handed out at most 1000 a read
//   size-lies         reports 8192 bytes and holds 4096
//   interrupted-once  1000 bytes; every open and every read fails with EINTR
//                     once, and succeeds when tried again
//   slow-read         16 MiB, each read answered after 30 ms: seconds to read
//   fails-part-way    16 MiB read as slowly, where a read that reaches past
//                     6 MiB fails with EIO: a reader has shown how far it got
//                     (a second or two in) before the failure
//   hanging-read      1 MiB whose reads are never answered, until the reader
//                     is interrupted (as a network file system mounted to
//                     allow that does) or the daemon ends
//
// The bytes of short-reads, size-lies, interrupted-once, slow-read and the
// front of fails-part-way are byte I = I * 31 + 7 (mod 256), so that a test
// can make the same bytes elsewhere.
//
//   troubled-fs MOUNTPOINT [FUSE OPTIONS...]
// It ends with the process that started it, so that a test that is killed
// leaves no daemon and, once the daemon is gone, no mount behind. A hanging
// read holds one of the daemon's threads: run it without -s where other
// files are read meanwhile.
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TTrouble {
  InterruptedRead,
  InterruptedOpen,
  FailingRead,
  ShortReads,
  SizeLies,
  InterruptedOnce,
  SlowRead,
  FailsPartWay,
  HangingRead,
};

struct TTroubledFile {
  const char* Name;
  TTrouble Trouble;
  off_t Reported; // the size the file system says the file has
  off_t Held;     // the bytes a read can give
};

constexpr TTroubledFile Files[] = {
    {"interrupted-read", TTrouble::InterruptedRead, 1000, 1000},
    {"interrupted-open", TTrouble::InterruptedOpen, 1000, 1000},
    {"failing-read", TTrouble::FailingRead, 1000, 1000},
    {"short-reads", TTrouble::ShortReads, 300000, 300000},
    {"size-lies", TTrouble::SizeLies, 8192, 4096},
    {"interrupted-once", TTrouble::InterruptedOnce, 1000, 1000},
    {"slow-read", TTrouble::SlowRead, 16 << 20, 16 << 20},
    {"fails-part-way", TTrouble::FailsPartWay, 16 << 20, 16 << 20},
    {"hanging-read", TTrouble::HangingRead, 1 << 20, 1 << 20},
};

constexpr std::size_t ShortReadLength = 1000;
constexpr off_t FailsFrom = 6 << 20;

// The daemon runs single-threaded (-s), so the calls come one at a time and
// each one that is tried again follows the one that failed.
bool InterruptedLast = false;

// True every other call: a call fails, and its retry succeeds.
bool InterruptThisTime() {
  InterruptedLast = !InterruptedLast;
  return InterruptedLast;
}

const TTroubledFile* FileAt(const char* Path) {
  if (Path[0] != '/') {
    return nullptr;
  }
  for (const TTroubledFile& File : Files) {
    if (std::strcmp(File.Name, Path + 1) == 0) {
      return &File;
    }
  }
  return nullptr;
}

int GetAttributes(const char* Path, struct stat* Attributes, fuse_file_info*) {
  std::memset(Attributes, 0, sizeof *Attributes);
  if (std::strcmp(Path, "/") == 0) {
    Attributes->st_mode = S_IFDIR | 0755;
    Attributes->st_nlink = 2;
    return 0;
  }
  const TTroubledFile* File = FileAt(Path);
  if (File == nullptr) {
    return -ENOENT;
  }
  Attributes->st_mode = S_IFREG | 0444;
  Attributes->st_nlink = 1;
  Attributes->st_size = File->Reported;
  return 0;
}

int ReadFolder(const char* Path, void* Buffer, fuse_fill_dir_t Fill, off_t, fuse_file_info*,
               fuse_readdir_flags) {
  if (std::strcmp(Path, "/") != 0) {
    return -ENOENT;
  }
  Fill(Buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
  Fill(Buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
  for (const TTroubledFile& File : Files) {
    Fill(Buffer, File.Name, nullptr, 0, fuse_fill_dir_flags{});
  }
  return 0;
}

int Open(const char* Path, fuse_file_info* Info) {
  const TTroubledFile* File = FileAt(Path);
  if (File == nullptr) {
    return -ENOENT;
  }
  if (File->Trouble == TTrouble::InterruptedOpen ||
      (File->Trouble == TTrouble::InterruptedOnce && InterruptThisTime())) {
    return -EINTR;
  }
  // Every read reaches this daemon as the reader made it, and its answer,
  // short or failed, reaches the reader: no page cache in between.
  Info->direct_io = 1;
  return 0;
}

int Read(const char* Path, char* Buffer, std::size_t Count, off_t Offset, fuse_file_info*) {
  const TTroubledFile* File = FileAt(Path);
  if (File == nullptr) {
    return -ENOENT;
  }
  switch (File->Trouble) {
  case TTrouble::InterruptedRead:
    return -EINTR;
  case TTrouble::FailingRead:
    return -EIO;
  case TTrouble::InterruptedOnce:
    if (InterruptThisTime()) {
      return -EINTR;
    }
    break;
  case TTrouble::SlowRead:
    ::usleep(30000);
    break;
  case TTrouble::FailsPartWay:
    ::usleep(30000);
    if (Offset + static_cast<off_t>(Count) > FailsFrom) {
      return -EIO;
    }
    break;
  case TTrouble::HangingRead:
    // The kernel asks the daemon to give up on a read whose reader has been
    // interrupted; a killed reader is one, and would otherwise stay until
    // the daemon ends.
    while (fuse_interrupted() == 0) {
      ::usleep(10000);
    }
    return -EINTR;
  case TTrouble::InterruptedOpen:
  case TTrouble::ShortReads:
  case TTrouble::SizeLies:
    break;
  }
  if (Offset >= File->Held) {
    return 0;
  }
  std::size_t Length = std::min<std::size_t>(Count, static_cast<std::size_t>(File->Held - Offset));
  if (File->Trouble == TTrouble::ShortReads) {
    Length = std::min(Length, ShortReadLength);
  }
  for (std::size_t I = 0; I < Length; ++I) {
    Buffer[I] = static_cast<char>(static_cast<std::uint64_t>(Offset + I) * 31 + 7);
  }
  return static_cast<int>(Length);
}

// Interrupts must be asked for: since libfuse 3.17 the library otherwise
// tells the kernel it takes none, and a killed reader of hanging-read stays
// in the kernel until the daemon ends. With them, the library sends SIGUSR1
// to the thread that serves an interrupted call, which cuts its sleep short.
void* Start(fuse_conn_info*, fuse_config* Config) {
  Config->intr = 1;
  Config->intr_signal = SIGUSR1;
  return nullptr;
}

// The signal must not end the daemon: older libraries (3.14) install no
// handler for it when interrupts are asked for here rather than by option.
void NoteInterrupt(int) {}

} // namespace

int main(int ArgCount, char** Args) {
  if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() == 1) {
    return 1;
  }
  struct sigaction Interrupt = {};
  Interrupt.sa_handler = NoteInterrupt;
  sigemptyset(&Interrupt.sa_mask);
  if (::sigaction(SIGUSR1, &Interrupt, nullptr) != 0) {
    return 1;
  }
  fuse_operations Operations{};
  Operations.init = Start;
  Operations.getattr = GetAttributes;
  Operations.readdir = ReadFolder;
  Operations.open = Open;
  Operations.read = Read;
  return fuse_main(ArgCount, Args, &Operations, nullptr);
}
