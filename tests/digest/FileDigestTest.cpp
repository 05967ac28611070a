#include "DirectDigest.h"
#include "OpenHandles.h"
#include "RandomBytes.h"
#include "StreamDigest.h"
#include "StreamErrors.h"
#include "SystemReasons.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Block = HashReadBlockSize;

// Leaves the cancel flag untouched, so hashing runs on to the end of the file.
void CountCalls(void* Sender, std::int64_t, bool&) {
  ++*static_cast<int*>(Sender);
}

struct SizeCase {
  std::size_t Length;
  // The number of full 102400-byte blocks in Length: 307217 bytes hold 3 and a rest of 17, and the
  // rest brings no call.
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
  // The last argument is an end position, not a count: from 1000 to 250000 is 249000 bytes.
  EXPECT_EQ(FileDigestText(FileName, ReadSharedForReading, 1000, 250000),
            TDirectDigest::Of(Bytes.data() + 1000, 249000));
}

// What keeps a file from being opened is the file stream's to say (its own
// tests hold every case); the file digest hands its open mode to it and its
// open error out, and hashes nothing.
struct OpenFailure {
  std::string Label;
  std::string Name; // inside the test's folder, which holds data.bin
  std::uint16_t Mode;
  std::string Reason;
};

class FileDigestOpenFailureTest : public testing::TestWithParam<OpenFailure> {
protected:
  TempFolder Folder;
};

TEST_P(FileDigestOpenFailureTest, RaisesTheOpenError) {
  const OpenFailure& Case = GetParam();
  // Written for both cases, so AccessThree fails on its mode alone: the file it names does exist.
  Folder.Write("data.bin", {1, 2, 3});
  const std::string FileName = Folder / Case.Name;
  try {
    const std::string Text = FileDigestText(FileName, Case.Mode);
    FAIL() << "gave a digest text: " << Text;
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + FileName + "\". " + Case.Reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDigestOpenFailureTest,
    testing::Values(OpenFailure{"Missing", "missing.bin", ReadSharedForReading, NoSuchFileReason()},
                    OpenFailure{"AccessThree", "data.bin", 0x23, InvalidModeReason()}),
    [](const auto& Info) { return Info.param.Label; });

// The file loses its tail after the first block, as if another program
// truncated it while it was being hashed.
void TruncateAfterFirstBlock(void* Sender, std::int64_t, bool&) {
  const auto* FileName = static_cast<const std::string*>(Sender);
  std::filesystem::resize_file(PathOfUtf8(*FileName), Block + 40000);
}

// Open so that others may write to it meanwhile: Windows keeps the sharing
// modes, and with ReadSharedForReading would refuse the truncation itself.
constexpr std::uint16_t SharedForReadingAndWriting = 0x40;

TEST(FileDigestShrinkTest, FileThatShrinksWhileHashedFailsAndIsClosed) {
  TempFolder Folder;
  std::string FileName = Folder.Write("data.bin", RandomBytes(3 * Block, 2));
  const std::size_t Files = OpenFileCount();
  try {
    const std::string Text = FileDigestText(FileName, &FileName, TruncateAfterFirstBlock, 0, 0,
                                            SharedForReadingAndWriting);
    FAIL() << "gave a digest text: " << Text;
  } catch (const EReadError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot read file \"" + FileName +
                                             "\". It ended after 142400 of its 307200 bytes: it "
                                             "shrank while it was read");
  }
  EXPECT_EQ(OpenFileCount(), Files);
}

} // namespace
