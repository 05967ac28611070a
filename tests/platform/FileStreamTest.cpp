/*
 * Checks TFileStream against real files in a temporary folder: reading, seeking, sizes, names,
 * access modes and refusals. FileStreamTest gives its tests a 1000-byte file of known content, and
 * FileStreamModeTest opens that same file with each value from AllowedModes. The refusals are rows
 * of a table, each with a function that makes the target in the test's own folder, a mode and the
 * reason expected in the message. One parameterised body runs the rows, comparing the open file
 * count before and after.
 */
#include "FileStream.h"
#include "FileStreamOpenFailure.h"
#include "OpenHandles.h"
#include "SparseFile.h"
#include "StreamErrors.h"
#include "SystemReasons.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::vector<std::uint8_t> Pattern(std::size_t Length) {
  std::vector<std::uint8_t> Bytes(Length);
  for (std::size_t I = 0; I < Length; ++I) {
    // Since 31 is odd, the bytes 5, 36, 67 and so on repeat only after 256, so data read from a
    // wrong offset shows up unless it is off by a multiple of 256.
    Bytes[I] = static_cast<std::uint8_t>(I * 31 + 5);
  }
  return Bytes;
}

// Reads through the standard library, so that the check does not depend on the stream under test;
// binary mode keeps Windows from translating line ends.
std::vector<std::uint8_t> ReadWhole(const std::string& FileName) {
  std::ifstream In(PathOfUtf8(FileName), std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The order of the members matters: DataFile's initializer uses both Folder and Content, and
// members are built in the order they are declared. Each test gets a fixture of its own, so its
// file starts unchanged.
class FileStreamTest : public testing::Test {
protected:
  TempFolder Folder;
  const std::vector<std::uint8_t> Content = Pattern(1000);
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

  // Only 10 of the 1000 bytes are left after 990, so a read of 300 comes back short, and the next
  // one returns 0 for the end of the file rather than failing.
  Stream.Seek(990);
  ASSERT_EQ(Stream.Read(Buffer.data(), 300), 10);
  EXPECT_TRUE(std::equal(Buffer.begin(), Buffer.begin() + 10, Content.begin() + 990));
  EXPECT_EQ(Stream.Read(Buffer.data(), 300), 0);
  EXPECT_FALSE(Stream.SizeIsNominal());
}

TEST_F(FileStreamTest, NamesTheFileByItsFullNormalPath) {
  const auto Sub = Folder.Path() / "sub";
  std::filesystem::create_directory(Sub);
  // The current folder belongs to the whole process, so it is put back on both ways out, also when
  // the open throws; otherwise later tests would run from inside this test's temporary folder.
  const auto Previous = std::filesystem::current_path();
  std::filesystem::current_path(Sub);
  std::string Name;
  try {
    // From inside sub, the path goes up, into sub again, and up once more, which ends at data.bin
    // in the temporary folder.
    Name = TFileStream("../sub/./../data.bin", ReadSharedForReading).Name();
  } catch (...) {
    std::filesystem::current_path(Previous);
    throw;
  }
  std::filesystem::current_path(Previous);
  EXPECT_EQ(Name, DataFile);
}

// Velisto's names are UTF-8 on every system; Windows names its files in
// UTF-16, so a name that is not ASCII must be converted, not read in the
// ANSI code page.
TEST_F(FileStreamTest, OpensAndNamesAFileWhoseNameIsNotAscii) {
  const std::string Named =
      Folder.Write("\xC5\xBC\xC3\xB3\xC5\x82w-\xE6\x97\xA5\xE6\x9C\xAC.txt", Content);
  TFileStream Stream(Named, ReadSharedForReading);
  EXPECT_EQ(Stream.Name(), Named);
  EXPECT_EQ(Stream.Size(), 1000);
  std::vector<std::uint8_t> Buffer(1000);
  ASSERT_EQ(Stream.ReadUpTo(Buffer.data(), 1000), 1000);
  EXPECT_EQ(Buffer, Content);
}

TEST_F(FileStreamTest, ReadFromAFileOpenedForWritingFailsWithTheSystemMessage) {
  // Access 1 (writing) with sharing 2. The open itself succeeds; the error is expected only from
  // Read.
  TFileStream Stream(DataFile, 0x21);
  std::uint8_t Byte;
  try {
    Stream.Read(&Byte, 1);
    FAIL() << "no EReadError";
  } catch (const EReadError& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot read file \"" + DataFile + "\". " + NotOpenForReadingReason());
  }
}

TEST_F(FileStreamTest, SizesAndPositionsBeyondFourGiBAreExact) {
  // 2^32 + 10 bytes: cut to 32 bits, the size would come out as 10 and the position sought below
  // as 5.
  constexpr std::int64_t Length = (std::int64_t{1} << 32) + 10;
  const std::string Sparse = Folder / "sparse.bin";
  MakeSparseFile(Sparse, Length);
  {
    // Opening with in as well as out keeps the length just made, as out alone would truncate the
    // file. The block closes this writer before the stream opens the file.
    std::fstream Out(PathOfUtf8(Sparse), std::ios::in | std::ios::out | std::ios::binary);
    Out.seekp(Length - 5);
    // Four bytes written five before the end leave the last byte as the zero it was, so the read
    // below, asking for 8, gets "tail" and a zero.
    Out.write("tail", 4);
    ASSERT_TRUE(Out.flush()) << "cannot write the tail";
  }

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
    // The stream is closed before the file is read back, because some of these modes let no one
    // else open the file where sharing is enforced.
    TFileStream Stream(DataFile, GetParam());
    EXPECT_EQ(Stream.Size(), 1000);
  }
  EXPECT_EQ(ReadWhole(DataFile), Content);
}

std::vector<std::uint16_t> AllowedModes() {
  std::vector<std::uint16_t> Modes;
  for (std::uint16_t Access = 0; Access <= 2; ++Access) {
    for (std::uint16_t Sharing = 0; Sharing <= 4; ++Sharing) {
      // Access sits in bits 0 and 1, sharing from bit 4 up: access 2 with sharing 4 gives 0x42.
      // The loops make 15 modes.
      Modes.push_back(static_cast<std::uint16_t>(Access | Sharing << 4));
    }
  }
  // Bits 2, 3 and 8 to 15 are not looked at.
  Modes.push_back(0xFF2C);
  // Without the ignored bits these two are 0x20 and 0x42, both allowed.
  Modes.push_back(0xAB4E);
  return Modes;
}

INSTANTIATE_TEST_SUITE_P(Allowed, FileStreamModeTest, testing::ValuesIn(AllowedModes()),
                         [](const auto& Info) { return "Mode" + std::to_string(Info.param); });

// Whether anything is there by that name, a link that leads nowhere too.
bool AnythingNamed(const std::string& Name) {
  std::error_code Ignored;
  // With the error_code overload a failed lookup does not throw; it yields a status for which
  // exists is false, so it counts as nothing there.
  return std::filesystem::exists(std::filesystem::symlink_status(PathOfUtf8(Name), Ignored));
}

} // namespace

TEST_P(FileStreamOpenFailureTest, FailsAtOnceWithTheOpenErrorAndLeavesNothingOpen) {
  const OpenFailure& Case = GetParam();
  // Target lives to the end of the test, and with it whatever Held keeps alive, such as a pipe's
  // server.
  const TOpenTarget Target = Case.Make(Folder);
  const bool Existed = !Target.Device && AnythingNamed(Target.Name);
  // Counted after the target is made, so that handles the target itself holds are in both counts
  // and only one left by the failed open makes a difference.
  const std::size_t Files = OpenFileCount();
  try {
    TFileStream Stream(Target.Name, Case.Mode);
    // FAIL returns from the test at once, so the checks after the try run only when the open
    // threw.
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    const std::string Shown = Case.Shown.empty() ? Target.Name : Case.Shown;
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Shown + "\". " + Case.Reason);
  }
  EXPECT_EQ(OpenFileCount(), Files);
  if (!Target.Device) {
    // Catches an open for writing that creates the missing file before it fails, as well as one
    // that removes what was there.
    EXPECT_EQ(AnythingNamed(Target.Name), Existed);
  }
}

namespace {

// A file that could be opened, so that in the rows using it the mode alone is the cause of the
// refusal.
TOpenTarget MakeFile(const TempFolder& Folder) {
  return {Folder.Write("data.bin", {1, 2, 3})};
}
TOpenTarget MakeNothing(const TempFolder& Folder) {
  return {Folder / "missing.bin"};
}
TOpenTarget MakeFolder(const TempFolder& Folder) {
  return {Utf8Of(Folder.Path())};
}

std::vector<OpenFailure> OpenFailures() {
  std::vector<OpenFailure> Cases{
      {"Missing", MakeNothing, ReadSharedForReading, NoSuchFileReason()},
      {"MissingForWriting", MakeNothing, 0x21, NoSuchFileReason()},
      {"MissingForReadWrite", MakeNothing, 0x22, NoSuchFileReason()},
      {"Folder", MakeFolder, ReadSharedForReading, FolderReason()},
      {"FolderForWriting", MakeFolder, 0x21, FolderReason()},
      {"Pipe", MakePipe, ReadSharedForReading, "Not a regular file"},
      {"AccessThree", MakeFile, 0x23, InvalidModeReason()},
  };
  // Sharing 4 is the highest value allowed, so 5 to 15 (modes 0x50 to 0xF0) cover the rest of the
  // four bits. Access stays 0, which is valid, leaving sharing as the only fault.
  for (int Sharing = 5; Sharing <= 15; ++Sharing) {
    Cases.push_back({"Sharing" + std::to_string(Sharing), MakeFile,
                     static_cast<std::uint16_t>(Sharing << 4), InvalidModeReason()});
  }
  return Cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileStreamOpenFailureTest, testing::ValuesIn(OpenFailures()),
                         OpenFailureLabel);

} // namespace
