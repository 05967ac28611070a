#include "SparseFile.h"

#include "Utf8Path.h"

#include <system_error>

#include <windows.h>

#include <winioctl.h>

void MakeSparseFile(const std::string& Path, std::uintmax_t Size) {
  const HANDLE File = CreateFileW(PathOfUtf8(Path).wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "cannot create " + Path);
  }
  // A file system without holes (FAT) refuses the mark, and the file is
  // then plain zeros on disk: slower to make, read the same.
  DWORD Returned = 0;
  DeviceIoControl(File, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &Returned, nullptr);
  LARGE_INTEGER End = {};
  End.QuadPart = static_cast<LONGLONG>(Size);
  const bool Sized = SetFilePointerEx(File, End, nullptr, FILE_BEGIN) && SetEndOfFile(File);
  const DWORD Code = GetLastError();
  CloseHandle(File);
  if (!Sized) {
    throw std::system_error(static_cast<int>(Code), std::system_category(), "cannot size " + Path);
  }
}
