#include "FileStream.h"

#include "ErrorTexts.h"
#include "StreamErrors.h"
#include "SystemErrorText.h"
#include "WidePath.h"
#include "WideText.h"

#include <algorithm>
#include <optional>
#include <string>

#include <windows.h>

namespace {

HANDLE Native(std::intptr_t Handle) {
  return reinterpret_cast<HANDLE>(Handle);
}

// Access from mode bits 0-1, sharing from bits 4-7: 0 and 4 let others read
// and write, 1 neither, 2 only read, 3 only write.
bool OpenRightsFor(std::uint16_t Mode, DWORD& Access, DWORD& Sharing) {
  static constexpr DWORD Shares[] = {FILE_SHARE_READ | FILE_SHARE_WRITE, 0, FILE_SHARE_READ,
                                     FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
  static constexpr DWORD Accesses[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  const unsigned Share = (Mode >> 4) & 0xF;
  const unsigned Right = Mode & 3;
  if (Share > 4 || Right > 2) {
    return false;
  }
  Access = Accesses[Right];
  Sharing = Shares[Share];
  return true;
}

[[noreturn]] void ThrowReadError(const std::string& FullName, DWORD Code) {
  throw EReadError(FullName, SystemErrorText(Code));
}

[[noreturn]] void ThrowSeekError(const std::string& FullName, DWORD Code) {
  throw EStreamError(CannotSeekInFile(FullName, SystemErrorText(Code)));
}

} // namespace

TFileStream::TFileStream(const std::string& FileName, std::uint16_t Mode) {
  const std::optional<TWidePath> Path = WidePathOf(FileName);
  FullName = Path ? Utf8FromWide(Path->Full) : FileName;
  if (!Path) {
    // Bytes that are not UTF-8 name no file here; a name the system cannot
    // make whole is no file either.
    throw EFOpenError(FullName, SystemErrorText(ERROR_INVALID_NAME));
  }
  DWORD Access = 0;
  DWORD Sharing = 0;
  if (!OpenRightsFor(Mode, Access, Sharing)) {
    throw EFOpenError(FullName, SystemErrorText(ERROR_INVALID_PARAMETER));
  }
  if (Path->Device) {
    throw EFOpenError(FullName, NotARegularFile());
  }
  // Never created or truncated: the file must exist and stays as it is. A
  // folder is not opened (that needs FILE_FLAG_BACKUP_SEMANTICS), so it is
  // told apart only after the open fails.
  const HANDLE Opened = CreateFileW(Path->ForCalls.c_str(), Access, Sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (Opened == INVALID_HANDLE_VALUE) {
    const DWORD Code = GetLastError();
    const DWORD Attributes = GetFileAttributesW(Path->ForCalls.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw EFOpenError(FullName, IsAFolder());
    }
    throw EFOpenError(FullName, SystemErrorText(Code));
  }
  Handle = reinterpret_cast<std::intptr_t>(Opened);

  std::string Refusal;
  BY_HANDLE_FILE_INFORMATION Info = {};
  SetLastError(NO_ERROR);
  const DWORD Type = GetFileType(Opened);
  if (Type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
    Refusal = SystemErrorText(GetLastError());
  } else if (Type != FILE_TYPE_DISK) {
    // A console, a printer's port, a pipe, a socket.
    Refusal = NotARegularFile();
  } else if (!GetFileInformationByHandle(Opened, &Info)) {
    Refusal = SystemErrorText(GetLastError());
  } else if ((Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Refusal = IsAFolder();
  }
  if (!Refusal.empty()) {
    CloseHandle(Opened);
    Handle = -1;
    throw EFOpenError(FullName, Refusal);
  }
}

TFileStream::~TFileStream() {
  CloseHandle(Native(Handle));
}

std::int64_t TFileStream::Size() {
  LARGE_INTEGER Bytes = {};
  if (!GetFileSizeEx(Native(Handle), &Bytes)) {
    ThrowReadError(FullName, GetLastError());
  }
  return Bytes.QuadPart;
}

std::int64_t TFileStream::Position() {
  LARGE_INTEGER Where = {};
  if (!SetFilePointerEx(Native(Handle), LARGE_INTEGER{}, &Where, FILE_CURRENT)) {
    ThrowSeekError(FullName, GetLastError());
  }
  return Where.QuadPart;
}

void TFileStream::Seek(std::int64_t Position) {
  LARGE_INTEGER To = {};
  To.QuadPart = Position;
  if (!SetFilePointerEx(Native(Handle), To, nullptr, FILE_BEGIN)) {
    ThrowSeekError(FullName, GetLastError());
  }
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  if (Count <= 0) {
    return 0;
  }
  // One call reads at most what a DWORD counts; callers read on.
  const auto Asked = static_cast<DWORD>(std::min<std::int64_t>(Count, 1 << 30));
  DWORD Got = 0;
  if (!ReadFile(Native(Handle), Buffer, Asked, &Got, nullptr)) {
    const DWORD Code = GetLastError();
    if (Code == ERROR_HANDLE_EOF) {
      return 0;
    }
    ThrowReadError(FullName, Code);
  }
  return Got;
}
