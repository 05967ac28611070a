// The order a Compare chooses for files in memory, which Linux keeps in a
// tmpfs at /dev/shm.
#include "PairRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <linux/magic.h>
#include <sys/statfs.h>

namespace {

// Two files in memory lie on no disk: they are read at once.
TEST_F(PairRunFixture, FilesInMemoryAreReadAtOnce) {
  struct statfs Info = {};
  if (::statfs("/dev/shm", &Info) != 0 || Info.f_type != TMPFS_MAGIC) {
    GTEST_SKIP() << "no tmpfs at /dev/shm here";
  }
  const std::filesystem::path Memory = std::filesystem::path("/dev/shm") / Folder.filename();
  std::filesystem::create_directories(Memory);
  EXPECT_TRUE(SecondShowsWhileFirstReads(Memory));
  std::filesystem::remove_all(Memory);
}

} // namespace
