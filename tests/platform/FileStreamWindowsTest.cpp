// What the file stream does with what only Windows has: devices that are
// names anywhere, pipes in a namespace of their own, handles of other kinds
// than files on a disk, sharing modes, paths beyond the old limit of 260
// characters, and names that must be UTF-8.
#include "FileStream.h"
#include "FileStreamOpenFailure.h"
#include "NamesNoFile.h"
#include "OpenHandles.h"
#include "StreamErrors.h"
#include "SystemErrorText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include <windows.h>

namespace {

std::wstring Wide(const std::string& Utf8) {
  return PathOfUtf8(Utf8).wstring();
}

// A handle of the test's own, closed when it goes.
class THandle {
public:
  explicit THandle(HANDLE Handle) : Handle(Handle) {}
  ~THandle() {
    if (Open()) {
      CloseHandle(Handle);
    }
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;

  bool Open() const { return Handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return Handle; }

private:
  HANDLE Handle;
};

HANDLE OpenExisting(const std::string& Path, DWORD Access, DWORD Sharing) {
  return CreateFileW(Wide(Path).c_str(), Access, Sharing, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The system's devices are refused by name, before they are opened:
// opening one may itself do something (a serial line's signals).
TOpenTarget Named(const std::string& Name) {
  return {Name, nullptr, true};
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FileStreamOpenFailureTest,
    testing::Values(OpenFailure{"Nul", [](const TempFolder&) { return Named("NUL"); },
                                ReadSharedForReading, "Not a regular file", "\\\\.\\NUL"},
                    OpenFailure{"Con", [](const TempFolder&) { return Named("CON"); },
                                ReadSharedForReading, "Not a regular file", "\\\\.\\CON"},
                    OpenFailure{"Com1", [](const TempFolder&) { return Named("COM1"); },
                                ReadSharedForReading, "Not a regular file", "\\\\.\\COM1"},
                    OpenFailure{"Com1ForReadingAndWriting",
                                [](const TempFolder&) { return Named("COM1"); }, 0x22,
                                "Not a regular file", "\\\\.\\COM1"},
                    OpenFailure{"PhysicalDrive",
                                [](const TempFolder&) { return Named("\\\\.\\PhysicalDrive0"); },
                                ReadSharedForReading, "Not a regular file"},
                    OpenFailure{"PhysicalDriveUnderTheOtherPrefix",
                                [](const TempFolder&) { return Named("\\\\?\\PhysicalDrive0"); },
                                ReadSharedForReading, "Not a regular file"},
                    OpenFailure{"FolderByItsLongForm",
                                [](const TempFolder& Folder) {
                                  return TOpenTarget{"\\\\?\\" + Utf8Of(Folder.Path())};
                                },
                                ReadSharedForReading, "A folder, not a file"}),
    OpenFailureLabel);

// A pipe's server takes the first client that opens it: a refused pipe must
// not have been opened at all, or a program waiting for its client would
// take the stream for it.
TEST(FileStreamWindows, RefusesANamedPipeWithoutBecomingItsClient) {
  const std::string Name =
      "\\\\.\\pipe\\velisto-test-unopened-" + std::to_string(GetCurrentProcessId());
  const THandle Server(CreateNamedPipeW(Wide(Name).c_str(), PIPE_ACCESS_INBOUND,
                                        PIPE_TYPE_BYTE | PIPE_NOWAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                        1, 0, 4096, 0, nullptr));
  ASSERT_TRUE(Server.Open()) << GetLastError();
  try {
    TFileStream Stream(Name, ReadSharedForReading);
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Name + "\". Not a regular file");
  }
  // Without a client, a server that does not wait is told it still listens.
  EXPECT_FALSE(ConnectNamedPipe(Server.Get(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING));

  // A client of its own shows that the server tells one apart.
  const THandle Client(OpenExisting(Name, GENERIC_WRITE, 0));
  ASSERT_TRUE(Client.Open()) << GetLastError();
  EXPECT_FALSE(ConnectNamedPipe(Server.Get(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_CONNECTED));
}

// Wine says so in an export of its ntdll's that Windows' has not.
bool UnderWine() {
  const HMODULE Ntdll = GetModuleHandleW(L"ntdll.dll");
  return Ntdll != nullptr && GetProcAddress(Ntdll, "wine_get_version") != nullptr;
}

// What is opened and turns out to be no file on a disk (a character device,
// a pipe, a console) is closed again and refused. Wine maps the Unix root as
// drive Z:, where a character device is a path on a drive like any other;
// Windows has no such path that is safe to open.
TEST(FileStreamWindows, RefusesAndClosesWhatOpensAsNoFileOnADisk) {
  if (!UnderWine()) {
    GTEST_SKIP() << "no character device on a drive here (Wine's Z:\\dev\\null)";
  }
  const std::string Device = "Z:\\dev\\null";
  const std::size_t Files = OpenFileCount();
  try {
    TFileStream Stream(Device, ReadSharedForReading);
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Device + "\". Not a regular file");
  }
  EXPECT_EQ(OpenFileCount(), Files);
}

// Windows keeps the sharing modes: a file is opened only where every handle
// on it allows what the other asks.
struct SharingCase {
  const char* Name;
  // What another handle already holds the file open for, and what it lets
  // others do.
  DWORD OtherAccess;
  DWORD OtherSharing;
  std::uint16_t Mode;
  bool Opens;
};

void PrintTo(const SharingCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class FileStreamSharingTest : public testing::TestWithParam<SharingCase> {
protected:
  TempFolder Folder;
  const std::string DataFile = Folder.Write("data.bin", {'a', 'b', 'c'});
};

TEST_P(FileStreamSharingTest, OpensOnlyWhereTheOtherHandleAllowsIt) {
  const SharingCase& Case = GetParam();
  const THandle Other(OpenExisting(DataFile, Case.OtherAccess, Case.OtherSharing));
  ASSERT_TRUE(Other.Open()) << GetLastError();
  if (Case.Opens) {
    TFileStream Stream(DataFile, Case.Mode);
    char Bytes[4] = {};
    EXPECT_EQ(Stream.ReadUpTo(Bytes, 4), 3);
    EXPECT_EQ(std::string(Bytes, 3), "abc");
    return;
  }
  try {
    TFileStream Stream(DataFile, Case.Mode);
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot open file \"" + DataFile + "\". " + SystemErrorText(ERROR_SHARING_VIOLATION));
  }
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

INSTANTIATE_TEST_SUITE_P(
    Handles, FileStreamSharingTest,
    testing::Values(
        // The mode every file is hashed with.
        SharingCase{"HeldForWriting", GENERIC_WRITE, ShareAll, ReadSharedForReading, false},
        SharingCase{"HeldForReading", GENERIC_READ, FILE_SHARE_READ, ReadSharedForReading, true},
        SharingCase{"HeldForReadingByOneThatSharesNothing", GENERIC_READ, 0, ReadSharedForReading,
                    false},
        // Sharing 4 lets others write, sharing 1 lets no one else in.
        SharingCase{"HeldForWritingSharedWithWriters", GENERIC_WRITE, ShareAll, 0x40, true},
        SharingCase{"HeldForReadingNotSharedWithOthers", GENERIC_READ, ShareAll, 0x10, false}),
    [](const testing::TestParamInfo<SharingCase>& Info) { return std::string(Info.param.Name); });

// And while it is hashed so, no one else may write to it: the bytes hashed
// are those of the file.
TEST(FileStreamWindows, AFileHashedKeepsOthersFromWritingToIt) {
  const TempFolder Folder;
  const std::string DataFile = Folder.Write("data.bin", {'a', 'b', 'c'});
  const TFileStream Stream(DataFile, ReadSharedForReading);
  const THandle Writer(OpenExisting(DataFile, GENERIC_WRITE, ShareAll));
  EXPECT_FALSE(Writer.Open());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  const THandle Reader(OpenExisting(DataFile, GENERIC_READ, ShareAll));
  EXPECT_TRUE(Reader.Open()) << GetLastError();
}

// Windows' calls refuse a path of 260 characters or more unless it comes
// in the form that has no limit (\\?\); the user's path does not.
class FileStreamLongPathTest : public testing::Test {
protected:
  void SetUp() override {
    std::wstring Path = L"\\\\?\\" + Folder.Path().wstring();
    std::string Utf8 = Utf8Of(Folder.Path());
    for (int Depth = 0; Utf8.size() < 300; ++Depth) {
      const std::string Level = "\\" + std::string(50, static_cast<char>('a' + Depth));
      Path += Wide(Level);
      Utf8 += Level;
      ASSERT_TRUE(CreateDirectoryW(Path.c_str(), nullptr)) << GetLastError();
    }
    Deep = Utf8;
    LongName = Utf8 + "\\data.bin";
    const THandle File(CreateFileW((Path + L"\\data.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(File.Open()) << GetLastError();
    DWORD Written = 0;
    ASSERT_TRUE(WriteFile(File.Get(), "abc", 3, &Written, nullptr) && Written == 3);
  }
  // The folders beyond the limit are removed through the same form.
  void TearDown() override {
    std::wstring Path = L"\\\\?\\" + Wide(LongName);
    DeleteFileW(Path.c_str());
    while (Path.size() > 4 + Folder.Path().wstring().size()) {
      Path.resize(Path.rfind(L'\\'));
      RemoveDirectoryW(Path.c_str());
    }
  }

  TempFolder Folder;
  std::string Deep;
  std::string LongName;
};

TEST_F(FileStreamLongPathTest, OpensAndReadsAFileBeyondTheOldLimit) {
  ASSERT_GT(LongName.size(), 260U);
  TFileStream Stream(LongName, ReadSharedForReading);
  EXPECT_EQ(Stream.Name(), LongName);
  char Bytes[4] = {};
  EXPECT_EQ(Stream.ReadUpTo(Bytes, 4), 3);
  EXPECT_EQ(std::string(Bytes, 3), "abc");
}

TEST_F(FileStreamLongPathTest, TellsFilesFoldersAndNothingBeyondTheOldLimit) {
  EXPECT_FALSE(NamesNoFile(LongName));
  EXPECT_FALSE(NamesFolder(LongName));
  EXPECT_TRUE(NamesNoFile(Deep));
  EXPECT_TRUE(NamesFolder(Deep));
  EXPECT_TRUE(NamesNoFile(Deep + "\\missing.bin"));
  try {
    TFileStream Stream(Deep + "\\missing.bin", ReadSharedForReading);
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Deep + "\\missing.bin\". " +
                                             SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
}

// Bytes that are not UTF-8 name no file here: the stream refuses them,
// naming them as given, and the window's test leaves them to it.
TEST(FileStreamWindows, RefusesANameThatIsNotUtf8) {
  const TempFolder Folder;
  const std::string Name = Utf8Of(Folder.Path()) + "\\\xFF\xFE.bin";
  EXPECT_FALSE(NamesNoFile(Name));
  EXPECT_FALSE(NamesFolder(Name));
  try {
    TFileStream Stream(Name, ReadSharedForReading);
    FAIL() << "opened";
  } catch (const EFOpenError& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot open file \"" + Name + "\". " + SystemErrorText(ERROR_INVALID_NAME));
  }
}

// The devices are no file, yet not nothing either: the stream is to refuse
// them, saying why, rather than the window pass over them.
TEST(NamesNoFileWindows, DevicesAreForTheStreamToRefuse) {
  for (const char* Device : {"NUL", "CON", "COM1", "\\\\.\\PhysicalDrive0", "\\\\.\\pipe\\any"}) {
    EXPECT_FALSE(NamesNoFile(Device)) << Device;
    EXPECT_FALSE(NamesFolder(Device)) << Device;
  }
}

} // namespace
