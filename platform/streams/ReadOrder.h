// Which files may be read side by side: not those on one rotating disk.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

// Only sysfs is opened, never a device. But the files themselves are looked
// up (stat), which waits as long as their file system does: ask where such a
// wait may be, not on the window's thread.

// The rotating disks a file lies on, each named by its folder in sysfs: the
// disks under the file's device, through partitions, device-mapper, md and
// loop devices. Empty where none is found or nothing can be told.
std::set<std::string> RotatingDisksOf(const std::string& FileName);

// Gives the device number of the file system holding Path; false if it cannot.
using TDeviceOf = std::function<bool(const std::string& Path, dev_t& Device)>;

// The rotating disks under the block device Device, told from the sysfs tree
// at SysRoot ("/sys" on a running system). A loop device's backing file is
// followed to its own device through DeviceOf.
std::set<std::string> RotatingDisksUnder(const std::string& SysRoot, dev_t Device,
                                         const TDeviceOf& DeviceOf);

// How to read files whose rotating disks are given, one set a file: in
// queues of their indexes, each read one after the other, the queues beside
// each other. Files that share a disk are one queue, so that the disk does
// not seek back and forth between them; a file on several disks (md) joins
// their queues into one; every other file is a queue of its own. Queues come
// in the order of their first file, and keep the files' order within.
std::vector<std::vector<std::size_t>> ReadQueues(const std::vector<std::set<std::string>>& Disks);
