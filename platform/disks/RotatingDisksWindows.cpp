#include "RotatingDisks.h"

#include "WidePath.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include <winioctl.h>

namespace {

// Closes a handle when it goes.
struct THeldHandle {
  HANDLE Handle;
  ~THeldHandle() {
    if (Handle != INVALID_HANDLE_VALUE) {
      CloseHandle(Handle);
    }
  }
};

// Opened for no access at all: enough to ask the device about itself, and
// allowed to every user.
HANDLE OpenForQueries(const std::wstring& Device) {
  return CreateFileW(Device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// The volume a path lies on, as \\?\Volume{...} without the closing
// backslash (the form that opens the volume rather than its root folder);
// none on a share or where it cannot be told.
std::optional<std::wstring> VolumeOf(const std::wstring& Path) {
  std::vector<wchar_t> MountPoint(Path.size() + 2);
  if (!GetVolumePathNameW(Path.c_str(), MountPoint.data(), static_cast<DWORD>(MountPoint.size()))) {
    return std::nullopt;
  }
  // A drive's mount point comes back as \\?\X:\ for a path of that form;
  // the next call is documented for X:\.
  std::wstring_view Point = MountPoint.data();
  if (Point.size() == 7 && Point.substr(0, 4) == L"\\\\?\\" && Point[5] == L':') {
    Point.remove_prefix(4);
  }
  const std::wstring Mounted(Point);
  wchar_t Volume[64] = {};
  if (!GetVolumeNameForVolumeMountPointW(Mounted.c_str(), Volume, 64)) {
    return std::nullopt;
  }
  std::wstring Name = Volume;
  if (!Name.empty() && Name.back() == L'\\') {
    Name.pop_back();
  }
  return Name;
}

// Whether the storage under the handle seeks; none where it does not say.
std::optional<bool> IncursSeekPenalty(HANDLE Device) {
  STORAGE_PROPERTY_QUERY Query = {};
  Query.PropertyId = StorageDeviceSeekPenaltyProperty;
  Query.QueryType = PropertyStandardQuery;
  DEVICE_SEEK_PENALTY_DESCRIPTOR Answer = {};
  DWORD Got = 0;
  if (!DeviceIoControl(Device, IOCTL_STORAGE_QUERY_PROPERTY, &Query, sizeof Query, &Answer,
                       sizeof Answer, &Got, nullptr) ||
      Got < sizeof Answer) {
    return std::nullopt;
  }
  return Answer.IncursSeekPenalty != FALSE;
}

// The physical disks a volume spans (more than one for a spanned or striped
// volume); none where it cannot be told.
std::vector<DWORD> DisksUnder(HANDLE Volume) {
  // Room for a few extents; a volume on more disks than that is asked again
  // with room for all.
  std::vector<unsigned char> Room(sizeof(VOLUME_DISK_EXTENTS) + 15 * sizeof(DISK_EXTENT));
  DWORD Got = 0;
  for (int Tries = 0; Tries < 2; ++Tries) {
    if (DeviceIoControl(Volume, IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, nullptr, 0, Room.data(),
                        static_cast<DWORD>(Room.size()), &Got, nullptr)) {
      const auto* Extents = reinterpret_cast<const VOLUME_DISK_EXTENTS*>(Room.data());
      std::vector<DWORD> Disks;
      for (DWORD Extent = 0; Extent < Extents->NumberOfDiskExtents; ++Extent) {
        Disks.push_back(Extents->Extents[Extent].DiskNumber);
      }
      return Disks;
    }
    if (GetLastError() != ERROR_MORE_DATA) {
      break;
    }
    const auto* Extents = reinterpret_cast<const VOLUME_DISK_EXTENTS*>(Room.data());
    Room.resize(sizeof(VOLUME_DISK_EXTENTS) + Extents->NumberOfDiskExtents * sizeof(DISK_EXTENT));
  }
  return {};
}

} // namespace

// Where the storage does not answer (Wine, a share, a virtual disk that
// keeps quiet, a volume without extents), no rotating disk is told, and the
// files are read at once, as on Linux: only slower, never wrong.
std::set<std::string> RotatingDisksOf(const std::string& FileName) {
  const std::optional<TWidePath> Path = WidePathOf(FileName);
  if (!Path || Path->Device) {
    return {};
  }
  const std::optional<std::wstring> Volume = VolumeOf(Path->ForCalls);
  if (!Volume) {
    return {};
  }
  const THeldHandle Held{OpenForQueries(*Volume)};
  if (Held.Handle == INVALID_HANDLE_VALUE) {
    return {};
  }
  std::set<std::string> Disks;
  for (const DWORD Disk : DisksUnder(Held.Handle)) {
    const std::string Name = "\\\\.\\PhysicalDrive" + std::to_string(Disk);
    const THeldHandle Drive{OpenForQueries(std::wstring(Name.begin(), Name.end()))};
    if (Drive.Handle != INVALID_HANDLE_VALUE && IncursSeekPenalty(Drive.Handle) == true) {
      Disks.insert(Name);
    }
  }
  return Disks;
}
