/*
 * Holds TFileStream to its contract on real files: reading, seeking, exact sizes past 32 bits, the
 * name it reports, the modes it takes and the text of its errors. FileStreamTest gives its tests a
 * 1000-byte data file in a folder of their own, and the mode tests build on it. The failure tests
 * start without that file and let a function in the row make the thing to open. A mode holds the
 * access in its low two bits and the sharing in bits 4 to 7, so 0x21 is access 1 (writing) with
 * sharing 2.
 */
#include "FileStream.h"
#include "StreamErrors.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 31 is odd, so the values run through 256 different bytes before they repeat, and data read from
// a wrong offset shows unless it is off by a multiple of 256. Byte 0 is 5, and byte 990 is 30695
// mod 256, which is 231.
std::vector<std::uint8_t> Pattern(std::size_t Length) {
  std::vector<std::uint8_t> Bytes(Length);
  for (std::size_t I = 0; I < Length; ++I) {
    Bytes[I] = static_cast<std::uint8_t>(I * 31 + 5);
  }
  return Bytes;
}

// Walking /proc/self/fd opens a descriptor for the walk itself, which is counted too. That adds
// the same to both calls in a test, so compare two results rather than reading one as an exact
// count.
std::size_t OpenDescriptorCount() {
  std::size_t Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++Count;
  }
  return Count;
}

// A file that can't be opened reads as an empty vector, not as an error; comparing with the
// non-empty Content still catches that.
std::vector<std::uint8_t> ReadWhole(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

class FileStreamTest : public testing::Test {
protected:
  TempFolder Folder;
  const std::vector<std::uint8_t> Content = Pattern(1000);
  // Must stay below Folder and Content: members are initialised in the order they are declared,
  // and this one writes the file using both.
  const std::string DataFile = Folder.Write("data.bin", Content);
};

TEST_F(FileStreamTest, ReadsSeeksAndReportsSize) {
  TFileStream Stream(DataFile, ReadSharedForReading);
  EXPECT_EQ(Stream.Size(), 1000);
  EXPECT_EQ(Stream.Position(), 0);

  std::vector<std::uint8_t> Buffer(300);
  ASSERT_EQ(Stream.Read(Buffer.data(), 300), 300);
  EXPECT_TRUE(std::equal(Buffer.begin(), Buffer.end(), Content.begin()));
  EXPECT_EQ(Stream.Position(), 300);

  Stream.Seek(990);
  // From 990 on, 10 of the 1000 bytes are left, so a request for 300 comes back short, and the
  // next one returns 0 instead of throwing.
  ASSERT_EQ(Stream.Read(Buffer.data(), 300), 10);
  EXPECT_TRUE(std::equal(Buffer.begin(), Buffer.begin() + 10, Content.begin() + 990));
  EXPECT_EQ(Stream.Read(Buffer.data(), 300), 0);
  EXPECT_FALSE(Stream.SizeIsNominal());
}

TEST_F(FileStreamTest, NamesTheFileByItsFullNormalPath) {
  const auto Sub = Folder.Path() / "sub";
  std::filesystem::create_directory(Sub);
  const auto Previous = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back on both ways out; otherwise
  // later tests would run inside sub. From there the name climbs to the folder, goes into sub and
  // out again, and ends at data.bin, which is DataFile.
  std::filesystem::current_path(Sub);
  std::string Name;
  try {
    Name = TFileStream("../sub/./../data.bin", ReadSharedForReading).Name();
  } catch (...) {
    std::filesystem::current_path(Previous);
    throw;
  }
  std::filesystem::current_path(Previous);
  EXPECT_EQ(Name, DataFile);
}

TEST_F(FileStreamTest, ReadFromAFileOpenedForWritingFailsWithTheSystemMessage) {
  // Opening for writing succeeds; the system then refuses the read with EBADF, whose text ends the
  // message.
  TFileStream Stream(DataFile, 0x21);
  std::uint8_t Byte;
  try {
    Stream.Read(&Byte, 1);
    FAIL() << "no EReadError";
  } catch (const EReadError& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot read file \"" + DataFile + "\". Bad file descriptor");
  }
}

TEST_F(FileStreamTest, SizesAndPositionsBeyondFourGiBAreExact) {
  // 4294967306 bytes: cut to 32 bits this would be 10, and the seek target below would be 5, so a
  // value narrowed on the way shows.
  constexpr std::int64_t Length = (std::int64_t{1} << 32) + 10;
  const std::string Sparse = Folder / "sparse.bin";
  const int Handle = ::open(Sparse.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(Handle, 0);
  const char Tail[] = "tail";
  // ftruncate grows the new file by a hole, so hardly any disk space is used. The four letters go
  // in 5 bytes before the end, which leaves the last byte a zero from the hole: a read of 8 there
  // gives 5 bytes, the letters and that zero.
  const bool Written = ::ftruncate(Handle, Length) == 0 &&
                       ::pwrite(Handle, Tail, 4, Length - 5) == 4 && ::close(Handle) == 0;
  ASSERT_TRUE(Written);

  TFileStream Stream(Sparse, ReadSharedForReading);
  EXPECT_EQ(Stream.Size(), Length);
  Stream.Seek(Length - 5);
  EXPECT_EQ(Stream.Position(), Length - 5);
  char Buffer[8] = {};
  ASSERT_EQ(Stream.Read(Buffer, 8), 5);
  EXPECT_EQ(std::string(Buffer, 5), std::string("tail\0", 5));
}

// Every access and sharing value that is allowed opens the file and leaves it
// as it was: nothing is ever created or truncated.
class FileStreamModeTest : public FileStreamTest,
                           public testing::WithParamInterface<std::uint16_t> {};

TEST_P(FileStreamModeTest, OpensAnExistingFileWithoutChangingIt) {
  {
    TFileStream Stream(DataFile, GetParam());
    EXPECT_EQ(Stream.Size(), 1000);
  }
  // The inner block has closed the stream by now, so the comparison covers what closing does as
  // well as opening.
  EXPECT_EQ(ReadWhole(DataFile), Content);
}

// Access 0 to 2 with sharing 0 to 4 gives 15 modes, such as 2 | 4 << 4 = 0x42.
std::vector<std::uint16_t> AllowedModes() {
  std::vector<std::uint16_t> Modes;
  for (std::uint16_t Access = 0; Access <= 2; ++Access) {
    for (std::uint16_t Sharing = 0; Sharing <= 4; ++Sharing) {
      Modes.push_back(static_cast<std::uint16_t>(Access | Sharing << 4));
    }
  }
  // Bits 2, 3 and 8 to 15 are not looked at.
  Modes.push_back(0xFF2C);
  // With those bits dropped, 0xAB4E is access 2 with sharing 4, and 0xFF2C above is access 0 with
  // sharing 2.
  Modes.push_back(0xAB4E);
  return Modes;
}

INSTANTIATE_TEST_SUITE_P(Allowed, FileStreamModeTest, testing::ValuesIn(AllowedModes()),
                         [](const auto& Info) { return "Mode" + std::to_string(Info.param); });

// Make is called by the test, since its folder doesn't exist yet when the rows are built. Reason
// is the part of the message after the quoted name.
struct OpenFailure {
  std::string Label;
  // Makes the thing to open inside the folder and returns its name.
  std::function<std::string(const TempFolder&)> Make;
  std::uint16_t Mode;
  std::string Reason;
};

class FileStreamOpenFailureTest : public testing::TestWithParam<OpenFailure> {
protected:
  TempFolder Folder;
};

TEST_P(FileStreamOpenFailureTest, FailsAtOnceWithTheOpenErrorAndLeavesNothingOpen) {
  const OpenFailure& Case = GetParam();
  const std::string Name = Case.Make(Folder);
  // symlink_status looks at the name itself and doesn't follow a link. With the check at the end
  // it shows that a failed open creates nothing at a missing name. This and the descriptor count
  // are taken after Make, so what Make creates isn't blamed on the stream.
  const bool Existed = std::filesystem::exists(std::filesystem::symlink_status(Name));
  const std::size_t Descriptors = OpenDescriptorCount();
  try {
    TFileStream Stream(Name, Case.Mode);
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Name + "\". " + Case.Reason);
  }
  EXPECT_EQ(OpenDescriptorCount(), Descriptors);
  EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(Name)), Existed);
}

std::string MakeFile(const TempFolder& Folder) {
  return Folder.Write("data.bin", {1, 2, 3});
}
std::string MakeNothing(const TempFolder& Folder) {
  return Folder / "missing.bin";
}
std::string MakeFolder(const TempFolder& Folder) {
  return Folder.Path().string();
}
// A blocking open of a FIFO waits for the other end, which nobody opens here, so a stream that
// opened it that way would hang the test. Failure is thrown because the ASSERT macros need a
// function that returns void.
std::string MakeFifo(const TempFolder& Folder) {
  const std::string Name = Folder / "fifo";
  if (::mkfifo(Name.c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo failed");
  }
  return Name;
}
std::string UseDevice(const TempFolder&) {
  return "/dev/null";
}

// Linux lets a folder be opened for reading, so the error in that row has to come from a check of
// the stream's own.
std::vector<OpenFailure> OpenFailures() {
  std::vector<OpenFailure> Cases{
      {"Missing", MakeNothing, ReadSharedForReading, "No such file or directory"},
      {"MissingForWriting", MakeNothing, 0x21, "No such file or directory"},
      {"MissingForReadWrite", MakeNothing, 0x22, "No such file or directory"},
      {"Folder", MakeFolder, ReadSharedForReading, "Is a directory"},
      {"FolderForWriting", MakeFolder, 0x21, "Is a directory"},
      {"Fifo", MakeFifo, ReadSharedForReading, "Not a regular file"},
      // Without a reader, a non-blocking open for writing is refused by the system.
      {"FifoForWriting", MakeFifo, 0x21, "No such device or address"},
      {"Device", UseDevice, ReadSharedForReading, "Not a regular file"},
      {"AccessThree", MakeFile, 0x23, "Invalid argument"},
  };
  // The sharing values above the allowed 4, from 0x50 to 0xF0, with access 0. The file exists, so
  // the mode alone is to blame for the error.
  for (int Sharing = 5; Sharing <= 15; ++Sharing) {
    Cases.push_back({"Sharing" + std::to_string(Sharing), MakeFile,
                     static_cast<std::uint16_t>(Sharing << 4), "Invalid argument"});
  }
  return Cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileStreamOpenFailureTest, testing::ValuesIn(OpenFailures()),
                         [](const auto& Info) { return Info.param.Label; });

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
  // The first candidate that opens decides the test and the rest aren't tried. An exception other
  // than EFOpenError isn't caught here and fails the test.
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
