#include "RotatingDisks.h"
#include "SysfsDisks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// Stacks of devices are a few levels deep; a tree that goes on beyond this
// loops back on itself (a loop device backed by a file on itself).
constexpr int MaxStackDepth = 16;

std::string FirstLineOf(const fs::path& File) {
  std::ifstream In(File);
  std::string Line;
  std::getline(In, Line);
  return Line;
}

bool Exists(const fs::path& Path) {
  std::error_code Error;
  return fs::exists(Path, Error);
}

void CollectRotatingDisks(const std::string& SysRoot, const fs::path& Device, int Depth,
                          const TDeviceOf& DeviceOf, std::set<std::string>& Disks);

void CollectForDeviceNumber(const std::string& SysRoot, dev_t Number, int Depth,
                            const TDeviceOf& DeviceOf, std::set<std::string>& Disks) {
  // Anonymous devices (major 0: tmpfs, FUSE, network file systems, btrfs
  // subvolumes, overlays) have no block device, nor an entry here.
  if (major(Number) == 0) {
    return;
  }
  const fs::path Entry = fs::path(SysRoot) / "dev" / "block" /
                         (std::to_string(major(Number)) + ":" + std::to_string(minor(Number)));
  std::error_code Error;
  const fs::path Device = fs::canonical(Entry, Error);
  if (!Error) {
    CollectRotatingDisks(SysRoot, Device, Depth, DeviceOf, Disks);
  }
}

void CollectRotatingDisks(const std::string& SysRoot, const fs::path& Device, int Depth,
                          const TDeviceOf& DeviceOf, std::set<std::string>& Disks) {
  if (Depth > MaxStackDepth) {
    return;
  }
  // A partition's folder lies in its disk's; only the disk has a queue.
  if (Exists(Device / "partition")) {
    CollectRotatingDisks(SysRoot, Device.parent_path(), Depth + 1, DeviceOf, Disks);
    return;
  }
  // A loop device's own queue says nothing of where its data is read from:
  // that is its backing file's disk. An unbound loop device reads nothing.
  if (Exists(Device / "loop")) {
    const std::string Backing = FirstLineOf(Device / "loop" / "backing_file");
    dev_t Number = 0;
    if (!Backing.empty() && DeviceOf && DeviceOf(Backing, Number)) {
      CollectForDeviceNumber(SysRoot, Number, Depth + 1, DeviceOf, Disks);
    }
    return;
  }
  // Device-mapper and md devices read from the devices under them, whatever
  // their own queue reports.
  std::error_code Error;
  bool HasSlaves = false;
  for (fs::directory_iterator Slave(Device / "slaves", Error), End; !Error && Slave != End;
       Slave.increment(Error)) {
    std::error_code Unresolved;
    const fs::path Under = fs::canonical(Slave->path(), Unresolved);
    if (!Unresolved) {
      HasSlaves = true;
      CollectRotatingDisks(SysRoot, Under, Depth + 1, DeviceOf, Disks);
    }
  }
  if (HasSlaves) {
    return;
  }
  if (FirstLineOf(Device / "queue" / "rotational") == "1") {
    Disks.insert(Device.string());
  }
}

bool DeviceOfFile(const std::string& Path, dev_t& Device) {
  struct stat Info = {};
  if (::stat(Path.c_str(), &Info) != 0) {
    return false;
  }
  Device = Info.st_dev;
  return true;
}

} // namespace

std::set<std::string> RotatingDisksUnder(const std::string& SysRoot, dev_t Device,
                                         const TDeviceOf& DeviceOf) {
  std::set<std::string> Disks;
  // Nothing thrown here may stop a read: what cannot be told is no disk.
  try {
    CollectForDeviceNumber(SysRoot, Device, 0, DeviceOf, Disks);
  } catch (...) {
    Disks.clear();
  }
  return Disks;
}

std::set<std::string> RotatingDisksOf(const std::string& FileName) {
  dev_t Device = 0;
  if (!DeviceOfFile(FileName, Device)) {
    return {};
  }
  return RotatingDisksUnder("/sys", Device, DeviceOfFile);
}
