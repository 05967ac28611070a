// How Linux tells the rotating disks under a file, from a sysfs tree made
// for the test and from this machine's own.
#include "ReadQueues.h"
#include "RotatingDisks.h"
#include "SysfsDisks.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// A sysfs-like tree as the kernel lays it out: devices in folders of their
// own (partitions inside their disk's), /dev/block's numbers as links to
// them, stacked devices naming what lies under them in slaves/.
class SysfsFixture {
public:
  // The cases below name these devices by number: "8:2" here is makedev(8, 2) there. A number
  // changed in one place must change in the other, and in DeviceOf for the loop devices' files.
  SysfsFixture() {
    Disk("pci/sda", "8:0", true, {{"sda1", "8:1"}, {"sda2", "8:2"}});
    Disk("pci/sdb", "8:16", true, {{"sdb1", "8:17"}});
    Disk("pci/sdc", "8:32", true, {{"sdc1", "8:33"}});
    Disk("pci/nvme0n1", "259:0", false, {{"nvme0n1p1", "259:1"}, {"nvme0n1p2", "259:2"}});
    // The stacked devices' own queues say nothing of the disks under them.
    Disk("virtual/dm-0", "253:0", false, {}, {"pci/sda/sda2"});
    // dm-0 says solid state over a rotating disk and dm-1 says rotating over a solid-state one, so
    // an answer taken from a stacked device's own queue would be wrong both ways.
    Disk("virtual/dm-1", "253:1", true, {}, {"pci/nvme0n1/nvme0n1p1"});
    Disk("virtual/md0", "9:0", false, {{"md0p1", "9:1"}}, {"pci/sdb/sdb1", "pci/sdc/sdc1"});
    // The longest walk: dm-2 lies on the partition md0p1, which has no slaves of its own, so the
    // way leads up to md0, from there to sdb1 and sdc1, and up again to sdb and sdc.
    Disk("virtual/dm-2", "253:2", false, {}, {"virtual/md0/md0p1"});
    Loop("loop0", "7:0", "/images/on-sda1.img");
    Loop("loop1", "7:1", "/dev/shm/in-memory.img");
    // Its backing file is reported on 7:2, which is loop2 itself, so following it leads round in a
    // circle; the case for it expects the search to end with no disk.
    Loop("loop2", "7:2", "/images/on-itself.img");
  }

  std::string Root() const { return Folder.Path().string(); }
  // The real path, with links resolved, since the result is compared as text: a disk named by its
  // link in dev/block or slaves would not be equal. Throws if the tree has no such device.
  std::string DiskFolder(const std::string& Name) const {
    return fs::canonical(Folder.Path() / "devices" / Name).string();
  }

  // Where loop devices' backing files lie, as stat would tell.
  TDeviceOf DeviceOf() const {
    // Captures nothing and keeps its table static, so the function does not depend on the
    // fixture's lifetime. For a path not in the table it returns false and leaves Device as it
    // was.
    return [](const std::string& Path, dev_t& Device) {
      static const std::map<std::string, dev_t> Devices = {
          {"/images/on-sda1.img", makedev(8, 1)},
          {"/dev/shm/in-memory.img", makedev(0, 40)},
          {"/images/on-itself.img", makedev(7, 2)},
      };
      const auto Found = Devices.find(Path);
      if (Found == Devices.end()) {
        return false;
      }
      Device = Found->second;
      return true;
    };
  }

private:
  TempFolder Folder;

  // Makes the folders on the way first, since an output stream creates a file but not its folder.
  // The line break at the end is there as in sysfs, so a reader has to cope with it.
  void WriteFile(const fs::path& Path, const std::string& Text) {
    fs::create_directories(Path.parent_path());
    std::ofstream(Path) << Text << "\n";
  }

  void Number(const fs::path& Device, const std::string& Numbers) {
    WriteFile(Device / "dev", Numbers);
    fs::create_directories(Folder.Path() / "dev" / "block");
    // The link is relative, as in the real sysfs: 8:1 leads to ../../devices/pci/sda/sda1. Its
    // folder has to exist before the link can be made in it.
    fs::create_directory_symlink(fs::relative(Device, Folder.Path() / "dev" / "block"),
                                 Folder.Path() / "dev" / "block" / Numbers);
  }

  // Builds a disk, or a stacked device if Under names what lies beneath it. Names in Under are
  // relative to devices/ and include the disk's folder for a partition, as in "pci/sda/sda2".
  void Disk(const std::string& Name, const std::string& Numbers, bool Rotational,
            const std::vector<std::pair<std::string, std::string>>& Partitions,
            const std::vector<std::string>& Under = {}) {
    const fs::path Device = Folder.Path() / "devices" / Name;
    WriteFile(Device / "queue" / "rotational", Rotational ? "1" : "0");
    Number(Device, Numbers);
    fs::create_directories(Device / "slaves");
    for (const auto& [Partition, PartitionNumbers] : Partitions) {
      // A partition gets its number and this file, but neither queue/ nor slaves/: whether it
      // rotates can be told only from the folder above it.
      WriteFile(Device / Partition / "partition", "1");
      Number(Device / Partition, PartitionNumbers);
    }
    for (const std::string& Slave : Under) {
      const fs::path Target = Folder.Path() / "devices" / Slave;
      // For dm-0 this makes slaves/sda2, leading to ../../../pci/sda/sda2.
      fs::create_directory_symlink(fs::relative(Target, Device / "slaves"),
                                   Device / "slaves" / Target.filename());
    }
  }

  // A loop device's queue reports rotating by default, whatever it reads.
  void Loop(const std::string& Name, const std::string& Numbers, const std::string& Backing) {
    const fs::path Device = Folder.Path() / "devices" / "virtual" / Name;
    WriteFile(Device / "queue" / "rotational", "1");
    Number(Device, Numbers);
    fs::create_directories(Device / "slaves");
    // slaves/ stays empty for a loop device, so the path in this file, put through DeviceOf, is
    // the only way to what lies beneath it.
    WriteFile(Device / "loop" / "backing_file", Backing);
  }
};

struct DisksCase {
  const char* Name;
  dev_t Device;
  // Folders relative to devices/, as DiskFolder takes them; empty where no rotating disk is to be
  // found.
  std::vector<std::string> Disks;
};

// GoogleTest prints a case with this when it fails, in place of the bytes of the struct.
std::ostream& operator<<(std::ostream& Out, const DisksCase& Case) {
  return Out << Case.Name;
}

class RotatingDisksUnderTest : public testing::TestWithParam<DisksCase> {};

TEST_P(RotatingDisksUnderTest, FollowsTheDeviceToItsDisks) {
  const SysfsFixture Sysfs;
  std::set<std::string> Expected;
  for (const std::string& Disk : GetParam().Disks) {
    Expected.insert(Sysfs.DiskFolder(Disk));
  }
  // Compared as sets, so the order in which the disks are found does not matter.
  EXPECT_EQ(RotatingDisksUnder(Sysfs.Root(), GetParam().Device, Sysfs.DeviceOf()), Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, RotatingDisksUnderTest,
    testing::Values(DisksCase{"WholeDisk", makedev(8, 0), {"pci/sda"}},
                    DisksCase{"Partition", makedev(8, 2), {"pci/sda"}},
                    DisksCase{"SolidStatePartition", makedev(259, 1), {}},
                    DisksCase{"DeviceMapperOverPartition", makedev(253, 0), {"pci/sda"}},
                    DisksCase{"DeviceMapperOverSolidState", makedev(253, 1), {}},
                    DisksCase{"MdOverTwoDisks", makedev(9, 0), {"pci/sdb", "pci/sdc"}},
                    DisksCase{
                        "DeviceMapperOverMdPartition", makedev(253, 2), {"pci/sdb", "pci/sdc"}},
                    DisksCase{"LoopOverFileOnRotatingDisk", makedev(7, 0), {"pci/sda"}},
                    DisksCase{"LoopOverFileInMemory", makedev(7, 1), {}},
                    DisksCase{"LoopOverFileOnItself", makedev(7, 2), {}},
                    DisksCase{"TmpfsHasNoEntry", makedev(0, 40), {}},
                    DisksCase{"FuseHasNoEntry", makedev(0, 57), {}},
                    DisksCase{"UnknownNumber", makedev(8, 99), {}}),
    [](const testing::TestParamInfo<DisksCase>& Info) { return std::string(Info.param.Name); });

struct ShareCase {
  const char* Name;
  dev_t First;
  dev_t Second;
  bool Share;
};

std::ostream& operator<<(std::ostream& Out, const ShareCase& Case) {
  return Out << Case.Name;
}

// Whether two files with these disks are read one after the other: in one
// queue.
bool OneAfterTheOther(const std::set<std::string>& First, const std::set<std::string>& Second) {
  // Two files in one queue wait for each other; two queues mean that they are read at once.
  return ReadQueues({First, Second}).size() == 1;
}

class ShareRotatingDiskTest : public testing::TestWithParam<ShareCase> {};

TEST_P(ShareRotatingDiskTest, TellsWhetherTwoDevicesShareADisk) {
  const SysfsFixture Sysfs;
  const ShareCase& Case = GetParam();
  const std::set<std::string> First =
      RotatingDisksUnder(Sysfs.Root(), Case.First, Sysfs.DeviceOf());
  const std::set<std::string> Second =
      RotatingDisksUnder(Sysfs.Root(), Case.Second, Sysfs.DeviceOf());
  // Asked both ways round, since the order in which the files are given must not change the
  // answer.
  EXPECT_EQ(OneAfterTheOther(First, Second), Case.Share);
  EXPECT_EQ(OneAfterTheOther(Second, First), Case.Share);
}

// One common disk is enough: 9:0 gives sdb and sdc, 8:33 gives only sdc, and the two share.
// Devices without a rotating disk give empty sets, which share nothing, so even 0:40 paired with
// itself expects false.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShareRotatingDiskTest,
    testing::Values(ShareCase{"OnePartition", makedev(8, 1), makedev(8, 1), true},
                    ShareCase{"TwoPartitionsOfOneDisk", makedev(8, 1), makedev(8, 2), true},
                    ShareCase{"TwoDisks", makedev(8, 1), makedev(8, 17), false},
                    ShareCase{"DeviceMapperAndPartitionBeside", makedev(253, 0), makedev(8, 1),
                              true},
                    ShareCase{"LoopAndTheDiskOfItsFile", makedev(7, 0), makedev(8, 2), true},
                    ShareCase{"MdAndOneOfItsDisks", makedev(9, 0), makedev(8, 33), true},
                    ShareCase{"MdAndAnotherDisk", makedev(9, 0), makedev(8, 0), false},
                    ShareCase{"TwoSolidStatePartitions", makedev(259, 1), makedev(259, 2), false},
                    ShareCase{"OneTmpfs", makedev(0, 40), makedev(0, 40), false},
                    ShareCase{"FuseAndRotatingDisk", makedev(0, 57), makedev(8, 1), false}),
    [](const testing::TestParamInfo<ShareCase>& Info) { return std::string(Info.param.Name); });

// A folder in memory, where there is one, removed at the end.
class TmpfsFolder {
public:
  TmpfsFolder() {
    struct statfs Info = {};
    std::string Pattern = "/dev/shm/velisto-test-XXXXXX";
    // The checks run from left to right, so a folder is made only once /dev/shm is known to be a
    // tmpfs. mkdtemp writes the name it chose over the X's in Pattern, which is why Pattern is
    // what Root takes.
    if (::statfs("/dev/shm", &Info) == 0 && Info.f_type == TMPFS_MAGIC &&
        ::mkdtemp(Pattern.data()) != nullptr) {
      Root = Pattern;
    }
  }
  ~TmpfsFolder() {
    std::error_code Ignored;
    // Root is empty if nothing was made, and then there is nothing to remove. The error code keeps
    // remove_all from throwing out of the destructor.
    if (!Root.empty()) {
      fs::remove_all(Root, Ignored);
    }
  }
  // A copy would remove the same folder a second time, or while the other object still uses it.
  TmpfsFolder(const TmpfsFolder&) = delete;
  TmpfsFolder& operator=(const TmpfsFolder&) = delete;

  bool Made() const { return !Root.empty(); }
  // Call only if Made() is true: with an empty Root the file would land in the current folder. The
  // name also serves as the content.
  std::string Write(const std::string& Name) const {
    const std::string FileName = (Root / Name).string();
    std::ofstream(FileName) << Name;
    return FileName;
  }

private:
  fs::path Root;
};

// On this machine: files in memory lie on no disk, whatever the disks are.
TEST(ShareRotatingDiskOnThisMachine, FilesInMemoryAreReadAtOnce) {
  const TmpfsFolder Memory;
  if (!Memory.Made()) {
    GTEST_SKIP() << "no tmpfs at /dev/shm here";
  }
  const std::string First = Memory.Write("first");
  const std::string Second = Memory.Write("second");
  EXPECT_TRUE(RotatingDisksOf(First).empty());
  EXPECT_FALSE(OneAfterTheOther(RotatingDisksOf(First), RotatingDisksOf(Second)));
  // Even a file paired with itself gets two queues here, because what joins files is a common
  // rotating disk and not a common name.
  EXPECT_FALSE(OneAfterTheOther(RotatingDisksOf(First), RotatingDisksOf(First)));
}

} // namespace
