#include "DirectDigest.h"
#include "MD5.h"
#include "RandomBytes.h"
#include "StreamErrors.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t Block = HashReadBlockSize;

// Reads the file in chunks, so that any size can be checked.
std::string DirectDigestOfFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  TDirectDigest Direct;
  std::vector<char> Chunk(1 << 20);
  while (In.read(Chunk.data(), static_cast<std::streamsize>(Chunk.size())) || In.gcount() > 0) {
    Direct.Update(Chunk.data(), static_cast<std::size_t>(In.gcount()));
  }
  if (!In.eof()) {
    throw std::runtime_error("cannot read " + FileName);
  }
  return Direct.Final();
}

std::size_t OpenDescriptorCount() {
  std::size_t Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++Count;
  }
  return Count;
}

void CountCalls(void* Sender, std::int64_t, bool&) {
  ++*static_cast<int*>(Sender);
}

struct SizeCase {
  std::size_t Length;
  int Calls;
};

class FileDigestSizeTest : public testing::TestWithParam<SizeCase> {
protected:
  TempFolder Folder;
};

TEST_P(FileDigestSizeTest, MatchesTheDirectDigestAndReportsEachFullBlock) {
  const std::vector<std::uint8_t> Bytes = RandomBytes(GetParam().Length, 5);
  const std::string FileName = Folder.Write("data.bin", Bytes);
  const std::string Expected = TDirectDigest::Of(Bytes.data(), Bytes.size());

  EXPECT_EQ(FileDigestText(FileName, ReadSharedForReading), Expected);
  int Calls = 0;
  EXPECT_EQ(FileDigestText(FileName, &Calls, CountCalls, 0, 0, ReadSharedForReading), Expected);
  EXPECT_EQ(Calls, GetParam().Calls);
}

std::string SizeCaseName(const testing::TestParamInfo<SizeCase>& Info) {
  return "Length" + std::to_string(Info.param.Length);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileDigestSizeTest,
                         testing::Values(SizeCase{0, 0}, SizeCase{1, 0}, SizeCase{102399, 0},
                                         SizeCase{102400, 1}, SizeCase{102401, 1},
                                         SizeCase{3 * 102400 + 17, 3}),
                         SizeCaseName);

TEST(FileDigestRangeTest, ShortFormHashesExactlyTheRange) {
  TempFolder Folder;
  const std::vector<std::uint8_t> Bytes = RandomBytes(300000, 9);
  const std::string FileName = Folder.Write("data.bin", Bytes);
  EXPECT_EQ(FileDigestText(FileName, ReadSharedForReading, 1000, 250000),
            TDirectDigest::Of(Bytes.data() + 1000, 249000));
}

struct OpenFailure {
  std::string Label;
  std::string Name; // inside the test's folder; empty: the folder itself
  std::uint16_t Mode;
  std::string Reason;
};

class FileDigestOpenFailureTest : public testing::TestWithParam<OpenFailure> {
protected:
  TempFolder Folder;
};

TEST_P(FileDigestOpenFailureTest, RaisesTheOpenErrorAndLeavesNothingOpen) {
  const OpenFailure& Case = GetParam();
  Folder.Write("data.bin", {1, 2, 3});
  if (::mkfifo((Folder / "fifo").c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo failed");
  }
  const std::string FileName = Case.Name.empty() ? Folder.Path().string() : Folder / Case.Name;
  const std::size_t Descriptors = OpenDescriptorCount();
  try {
    const std::string Text = FileDigestText(FileName, Case.Mode);
    FAIL() << "gave a digest text: " << Text;
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + FileName + "\". " + Case.Reason);
  }
  EXPECT_EQ(OpenDescriptorCount(), Descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDigestOpenFailureTest,
    testing::Values(OpenFailure{"Missing", "missing.bin", ReadSharedForReading,
                                "No such file or directory"},
                    OpenFailure{"Folder", "", ReadSharedForReading, "Is a directory"},
                    OpenFailure{"Fifo", "fifo", ReadSharedForReading, "Not a regular file"},
                    OpenFailure{"AccessThree", "data.bin", 0x23, "Invalid argument"},
                    OpenFailure{"SharingFive", "data.bin", 0x50, "Invalid argument"}),
    [](const auto& Info) { return Info.param.Label; });

// The file loses its tail after the first block, as if another program
// truncated it while it was being hashed.
void TruncateAfterFirstBlock(void* Sender, std::int64_t, bool&) {
  const auto* FileName = static_cast<const std::string*>(Sender);
  if (::truncate(FileName->c_str(), Block + 40000) != 0) {
    throw std::runtime_error("truncate failed");
  }
}

TEST(FileDigestShrinkTest, FileThatShrinksWhileHashedFailsAndIsClosed) {
  TempFolder Folder;
  std::string FileName = Folder.Write("data.bin", RandomBytes(3 * Block, 2));
  const std::size_t Descriptors = OpenDescriptorCount();
  try {
    const std::string Text =
        FileDigestText(FileName, &FileName, TruncateAfterFirstBlock, 0, 0, ReadSharedForReading);
    FAIL() << "gave a digest text: " << Text;
  } catch (const EReadError& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot read \"" + FileName + "\". The data ended after 40000 of 102400 bytes");
  }
  EXPECT_EQ(OpenDescriptorCount(), Descriptors);
}

struct LastPosition {
  std::int64_t Calls = 0;
  std::int64_t Position = 0;
};

void RememberPosition(void* Sender, std::int64_t Position, bool&) {
  auto* Last = static_cast<LastPosition*>(Sender);
  ++Last->Calls;
  Last->Position = Position;
}

// Holes read as zeros, so this costs no disk space; the non-zero bytes on
// both sides of 4 GiB catch any 32-bit wrap of sizes, positions or counts.
TEST(FileDigestLargeTest, SparseFileBeyondFourGiBMatchesTheDirectDigest) {
  TempFolder Folder;
  const std::string FileName = Folder / "sparse.bin";
  constexpr std::int64_t FourGiB = std::int64_t{1} << 32;
  constexpr std::int64_t Length = FourGiB + 12345;
  const int Handle = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(Handle, 0);
  const char Marks[] = "before-4GiB|after-4GiB|last";
  const bool Written = ::ftruncate(Handle, Length) == 0 &&
                       ::pwrite(Handle, Marks, 12, FourGiB - 12) == 12 &&
                       ::pwrite(Handle, Marks + 12, 11, FourGiB) == 11 &&
                       ::pwrite(Handle, Marks + 23, 4, Length - 4) == 4 && ::close(Handle) == 0;
  ASSERT_TRUE(Written);

  LastPosition Last;
  const std::string Text =
      FileDigestText(FileName, &Last, RememberPosition, 0, 0, ReadSharedForReading);

  EXPECT_EQ(Text, DirectDigestOfFile(FileName));
  EXPECT_EQ(Last.Calls, Length / Block);
  EXPECT_EQ(Last.Position, Length / Block * Block);
}

} // namespace
