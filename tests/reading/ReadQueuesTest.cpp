// Which files are read one after the other and which beside each other,
// from the rotating disks each lies on, however the system tells them.
#include "ReadQueues.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct QueuesCase {
  // Also becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* Name;
  // One set for each file, in file order; an empty set is a file on no rotating disk.
  std::vector<std::set<std::string>> Disks;
  // Indices into Disks. The comparison is exact, so the order of the queues counts as well as the
  // order within each.
  std::vector<std::vector<std::size_t>> Queues;
};

std::ostream& operator<<(std::ostream& Out, const QueuesCase& Case) {
  return Out << Case.Name;
}

class ReadQueuesTest : public testing::TestWithParam<QueuesCase> {};

TEST_P(ReadQueuesTest, GroupsFilesByTheirDisks) {
  EXPECT_EQ(ReadQueues(GetParam().Disks), GetParam().Queues);
}

// In the last case file 4 joins the queues of files 2 (sdb) and 3 (sdd), then file 5 brings in
// file 1 through sdc; file 0 stays alone.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadQueuesTest,
    testing::Values(QueuesCase{"None", {}, {}},
                    QueuesCase{"NoDisksAllAtOnce", {{}, {}, {}}, {{0}, {1}, {2}}},
                    QueuesCase{"OneDiskInOrder", {{"sda"}, {"sda"}, {"sda"}}, {{0, 1, 2}}},
                    QueuesCase{"TwoDisksInterleaved",
                               {{"sda"}, {"sdb"}, {}, {"sda"}, {"sdb"}},
                               {{0, 3}, {1, 4}, {2}}},
                    QueuesCase{"MdJoinsItsDisksQueues",
                               {{"sdb"}, {"sdc"}, {"sda"}, {"sdb", "sdc"}, {"sdc"}},
                               {{0, 1, 3, 4}, {2}}},
                    QueuesCase{"JoinedLaterKeepsOrder",
                               {{}, {"sdc"}, {"sdb"}, {"sdd"}, {"sdb", "sdd"}, {"sdc", "sdd"}},
                               {{0}, {1, 2, 3, 4, 5}}}),
    [](const testing::TestParamInfo<QueuesCase>& Info) { return std::string(Info.param.Name); });

} // namespace
