// Windows tells what each handle of the process is on. GetProcessHandleCount
// would tell a count alone, of every type of handle, and Wine answers it
// with 0 whatever is open.
#include "OpenHandles.h"

#include "Utf8Path.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <windows.h>

#include <winternl.h>

namespace {

// Whether the handle is on a file, a device or a pipe: an object of type
// File, whatever the kind of file.
bool IsFile(HANDLE Handle) {
  alignas(PUBLIC_OBJECT_TYPE_INFORMATION) unsigned char Room[512];
  ULONG Length = 0;
  if (NtQueryObject(Handle, ObjectTypeInformation, Room, sizeof Room, &Length) < 0) {
    return false;
  }
  const auto* Type = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(Room);
  return std::wstring_view(Type->TypeName.Buffer, Type->TypeName.Length / sizeof(wchar_t)) ==
         L"File";
}

// The process's handles on files, of those it holds at the moment. Handle
// values are multiples of 4 in a table that grows only as far as the most
// handles the process has held at once; a test's process holds a few dozen,
// so that past the last one in use, a long run of values that name none
// means there are no more. The system's
// list of every process's handles (NtQuerySystemInformation) would tell
// them at once, but Wine's server crashes when it makes that list while
// another process starts, and Wine has no list of one process's own
// (ProcessHandleTable). Handles on the system's other objects are left out:
// the runtime makes some when it first needs them (a first exception, for
// one) and keeps them, no file left open. A handle opened here on NUL shows
// that the files are told, and is left out too.
std::vector<HANDLE> OwnFileHandles() {
  const HANDLE Probe = CreateFileW(L"NUL", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (Probe == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open NUL to find a handle on a file");
  }
  constexpr ULONG_PTR EnoughMissing = 1024;
  std::vector<HANDLE> Files;
  bool ProbeFound = false;
  for (ULONG_PTR Value = 4, Missing = 0; Missing < EnoughMissing; Value += 4) {
    const auto Handle = reinterpret_cast<HANDLE>(Value);
    DWORD Flags = 0;
    if (!GetHandleInformation(Handle, &Flags)) {
      ++Missing;
      continue;
    }
    Missing = 0;
    if (Handle == Probe) {
      ProbeFound = IsFile(Handle);
    } else if (IsFile(Handle)) {
      Files.push_back(Handle);
    }
  }
  CloseHandle(Probe);
  if (!ProbeFound) {
    // A count that misses files would pass every test of one left open.
    throw std::runtime_error("a handle on a file was not found among the process's handles");
  }
  return Files;
}

struct TFileId {
  DWORD Volume;
  DWORD High;
  DWORD Low;
  bool operator==(const TFileId&) const = default;
};

std::optional<TFileId> IdOf(HANDLE Handle) {
  BY_HANDLE_FILE_INFORMATION Info = {};
  if (GetFileType(Handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(Handle, &Info)) {
    return std::nullopt;
  }
  return TFileId{Info.dwVolumeSerialNumber, Info.nFileIndexHigh, Info.nFileIndexLow};
}

// The handle this process holds the file at Path open on, other than the
// one opened here to tell which file that is; none where it holds none.
std::optional<HANDLE> HandleOn(const std::string& Path) {
  const HANDLE Probe = CreateFileW(PathOfUtf8(Path).wstring().c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (Probe == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  const std::optional<TFileId> Wanted = IdOf(Probe);
  std::optional<HANDLE> Found;
  for (const HANDLE Handle : OwnFileHandles()) {
    if (Wanted && Handle != Probe && IdOf(Handle) == Wanted) {
      Found = Handle;
      break;
    }
  }
  CloseHandle(Probe);
  return Found;
}

} // namespace

std::size_t OpenFileCount() {
  return OwnFileHandles().size();
}

bool HoldsOpen(const std::string& Path) {
  return HandleOn(Path).has_value();
}

std::int64_t ReadingOffset(const std::string& Path) {
  const std::optional<HANDLE> Handle = HandleOn(Path);
  LARGE_INTEGER Where = {};
  if (!Handle || !SetFilePointerEx(*Handle, LARGE_INTEGER{}, &Where, FILE_CURRENT)) {
    return -1;
  }
  return Where.QuadPart;
}
