// Which rotating disks a file on this machine lies on, whichever system
// tells it: where it cannot be told, none, and the files are read at once.
#include "RotatingDisks.h"
#include "ReadQueues.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Whether two files with these disks are read one after the other: in one
// queue.
bool OneAfterTheOther(const std::set<std::string>& First, const std::set<std::string>& Second) {
  return ReadQueues({First, Second}).size() == 1;
}

// A file agrees with itself exactly when its device lies on a rotating disk;
// a file that cannot be looked up lies on none.
TEST(ShareRotatingDiskOnThisMachine, OneFileAndAMissingOne) {
  const TempFolder Scratch;
  const std::string Here = Scratch.Write("here.bin", {1, 2, 3});
  const std::set<std::string> HereDisks = RotatingDisksOf(Here);
  const std::set<std::string> MissingDisks = RotatingDisksOf(Scratch / "missing.bin");
  EXPECT_EQ(OneAfterTheOther(HereDisks, HereDisks), !HereDisks.empty());
  EXPECT_TRUE(MissingDisks.empty());
  EXPECT_FALSE(OneAfterTheOther(HereDisks, MissingDisks));
  EXPECT_FALSE(OneAfterTheOther(MissingDisks, HereDisks));
}

} // namespace
