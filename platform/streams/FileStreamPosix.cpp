#include "FileStream.h"

#include "StreamErrors.h"
#include "SystemErrorText.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "file sizes and positions must be 64-bit");

namespace {

// The stream's handle is a descriptor here.
int Fd(std::intptr_t Handle) {
  return static_cast<int>(Handle);
}

// What error messages show as the file's name: absolute, with "." and ".."
// folded away, but symbolic links left as the user named them.
std::string FullPathOf(const std::string& FileName) {
  if (FileName.empty()) {
    return FileName;
  }
  std::error_code Error;
  const std::filesystem::path Absolute = std::filesystem::absolute(FileName, Error);
  if (Error) {
    return FileName;
  }
  return Absolute.lexically_normal().string();
}

std::string SystemMessage(int Code) {
  return SystemErrorText(static_cast<std::uint32_t>(Code));
}

[[noreturn]] void ThrowReadError(const std::string& FullName, int Code) {
  throw EReadError(FullName, SystemMessage(Code));
}

[[noreturn]] void ThrowSeekError(const std::string& FullName, int Code) {
  throw EStreamError(CannotSeekInFile(FullName, SystemMessage(Code)));
}

int OpenFlagsFor(std::uint16_t Mode) {
  const int Sharing = (Mode >> 4) & 0xF;
  if (Sharing > 4) {
    return -1;
  }
  switch (Mode & 3) {
  case 0:
    return O_RDONLY;
  case 1:
    return O_WRONLY;
  case 2:
    return O_RDWR;
  default:
    return -1;
  }
}

// How many times in a row an open or a read may be interrupted before it
// fails. A signal interrupts one call at most, so a retry fails again only if
// yet another signal lands during the very retry; and the only handlers
// Velisto sets, for the signals that end it, ask for the interrupted call to
// be restarted, so even one interruption is rare. Eight in a row are
// no longer chance but a file system that answers EINTR itself (a FUSE daemon
// may pass on any error it likes); such an answer comes back at once, so the
// tries cost microseconds before the error is reported, instead of a loop
// that never ends.
constexpr int TriesWhileInterrupted = 8;

// File systems whose files' sizes are not the number of bytes they hold: the
// kernel makes up the content when the file is read and reports 0 (proc,
// debugfs, tracefs, securityfs and the security modules' own, cgroup,
// binfmt_misc, resctrl) or a page (sysfs and configfs attributes: 4096), or a
// size taken when the file was made (efivarfs, whose variables may change
// underneath). Their data ends where a read returns nothing. The magic
// numbers are 32 bits wide, whatever the width of f_type.
bool SizesAreNominalOn(std::uint32_t Type) {
  // Not in the system's headers; configfs's own source defines it so.
  constexpr std::uint32_t ConfigFsMagic = 0x62656570;
  switch (Type) {
  case PROC_SUPER_MAGIC:
  case SYSFS_MAGIC:
  case DEBUGFS_MAGIC:
  case TRACEFS_MAGIC:
  case SECURITYFS_MAGIC:
  case SELINUX_MAGIC:
  case SMACK_MAGIC:
  case AAFS_MAGIC:
  case ConfigFsMagic:
  case CGROUP_SUPER_MAGIC:
  case CGROUP2_SUPER_MAGIC:
  case EFIVARFS_MAGIC:
  case BINFMTFS_MAGIC:
  case RDTGROUP_SUPER_MAGIC:
    return true;
  default:
    return false;
  }
}

} // namespace

TFileStream::TFileStream(const std::string& FileName, std::uint16_t Mode)
    : FullName(FullPathOf(FileName)) {
  const int Access = OpenFlagsFor(Mode);
  if (Access < 0) {
    throw EFOpenError(FullName, SystemMessage(EINVAL));
  }
  // Non-blocking so that a FIFO without a writer cannot hang the open; it is
  // refused just below anyway. Never O_CREAT or O_TRUNC: the file must exist
  // and stays as it is.
  for (int Tries = 1;; ++Tries) {
    Handle = ::open(FileName.c_str(), Access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (Handle >= 0) {
      break;
    }
    if (errno != EINTR || Tries == TriesWhileInterrupted) {
      throw EFOpenError(FullName, SystemMessage(errno));
    }
  }

  struct stat Info = {};
  std::string Refusal;
  if (::fstat(Fd(Handle), &Info) != 0) {
    Refusal = SystemMessage(errno);
  } else if (S_ISDIR(Info.st_mode)) {
    Refusal = SystemMessage(EISDIR);
  } else if (!S_ISREG(Info.st_mode)) {
    Refusal = NotARegularFile();
  } else {
    const int Flags = ::fcntl(Fd(Handle), F_GETFL);
    if (Flags < 0 || ::fcntl(Fd(Handle), F_SETFL, Flags & ~O_NONBLOCK) != 0) {
      Refusal = SystemMessage(errno);
    }
  }
  if (!Refusal.empty()) {
    ::close(Fd(Handle));
    throw EFOpenError(FullName, Refusal);
  }
  // The file is read once from front to back: the kernel may read further
  // ahead. It is advice only, so a file system that refuses it changes nothing.
  (void)::posix_fadvise(Fd(Handle), 0, 0, POSIX_FADV_SEQUENTIAL);
  // Where the file system cannot be asked, its sizes are taken as real: a
  // file that then ends early is reported rather than passed over.
  struct statfs FileSystem = {};
  NominalSize = ::fstatfs(Fd(Handle), &FileSystem) == 0 &&
                SizesAreNominalOn(static_cast<std::uint32_t>(FileSystem.f_type));
}

TFileStream::~TFileStream() {
  // Not retried on EINTR: on Linux the descriptor is released either way.
  ::close(Fd(Handle));
}

std::int64_t TFileStream::Size() {
  struct stat Info = {};
  if (::fstat(Fd(Handle), &Info) != 0) {
    ThrowReadError(FullName, errno);
  }
  return Info.st_size;
}

std::int64_t TFileStream::Position() {
  const off_t Where = ::lseek(Fd(Handle), 0, SEEK_CUR);
  if (Where < 0) {
    ThrowSeekError(FullName, errno);
  }
  return Where;
}

void TFileStream::Seek(std::int64_t Position) {
  if (::lseek(Fd(Handle), Position, SEEK_SET) < 0) {
    ThrowSeekError(FullName, errno);
  }
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  if (Count <= 0) {
    return 0;
  }
  for (int Tries = 1;; ++Tries) {
    const ssize_t Got = ::read(Fd(Handle), Buffer, static_cast<std::size_t>(Count));
    if (Got >= 0) {
      return Got;
    }
    if (errno != EINTR || Tries == TriesWhileInterrupted) {
      ThrowReadError(FullName, errno);
    }
  }
}
