// How a file's rotating disks are told on Linux: from sysfs, through
// partitions, device-mapper, md and loop devices to the disks under them.
#pragma once

#include <functional>
#include <set>
#include <string>

#include <sys/types.h>

// Gives the device number of the file system holding Path; false if it cannot.
using TDeviceOf = std::function<bool(const std::string& Path, dev_t& Device)>;

// The rotating disks under the block device Device, told from the sysfs tree
// at SysRoot ("/sys" on a running system), each named by its folder there. A
// loop device's backing file is followed to its own device through DeviceOf.
std::set<std::string> RotatingDisksUnder(const std::string& SysRoot, dev_t Device,
                                         const TDeviceOf& DeviceOf);
