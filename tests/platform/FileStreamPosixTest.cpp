// What the file stream does with what only POSIX systems have: FIFOs,
// devices among the files, and the kernel's own files.
#include "FileStream.h"
#include "FileStreamOpenFailure.h"
#include "StreamErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

TOpenTarget UseDevice(const TempFolder&) {
  return {"/dev/null"};
}

INSTANTIATE_TEST_SUITE_P(
    Posix, FileStreamOpenFailureTest,
    testing::Values(
        // Without a reader, a non-blocking open for writing is refused by the system.
        OpenFailure{"FifoForWriting", MakePipe, 0x21, "No such device or address"},
        OpenFailure{"Device", UseDevice, ReadSharedForReading, "Not a regular file"}),
    OpenFailureLabel);

// The kernel's own files report a size that says nothing of what they hold
// (0, or a page), so their data must be read to its end. Each row names the
// files that may stand for its file system here; a row none of whose files
// can be opened is skipped.
struct NominalSizeCase {
  std::string Label;
  std::vector<std::string> Candidates;
};

void PrintTo(const NominalSizeCase& Case, std::ostream* Out) {
  *Out << Case.Label;
}

class FileStreamNominalSizeTest : public testing::TestWithParam<NominalSizeCase> {};

TEST_P(FileStreamNominalSizeTest, KernelFilesSayTheirSizeIsNominal) {
  for (const std::string& Candidate : GetParam().Candidates) {
    std::unique_ptr<TFileStream> Stream;
    try {
      Stream = std::make_unique<TFileStream>(Candidate, ReadSharedForReading);
    } catch (const EFOpenError&) {
      continue;
    }
    EXPECT_TRUE(Stream->SizeIsNominal()) << Candidate;
    return;
  }
  GTEST_SKIP() << "none of this file system's files can be opened here";
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, FileStreamNominalSizeTest,
    testing::Values(NominalSizeCase{"Proc", {"/proc/version", "/proc/self/status"}},
                    NominalSizeCase{"Sysfs",
                                    {"/sys/devices/system/cpu/online",
                                     "/sys/kernel/mm/transparent_hugepage/enabled"}},
                    NominalSizeCase{"Cgroup2",
                                    {"/sys/fs/cgroup/cgroup.controllers",
                                     "/sys/fs/cgroup/unified/cgroup.controllers"}},
                    NominalSizeCase{"Cgroup",
                                    {"/sys/fs/cgroup/pids/tasks", "/sys/fs/cgroup/memory/tasks"}}),
    [](const auto& Info) { return Info.param.Label; });

} // namespace
