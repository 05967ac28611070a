// The form Windows' file calls are given a path in: whole, free of the
// 260-character limit, and devices told apart before anything is opened.
// Wine sets no such limit itself, so only this shows a path left without
// its prefix.
#include "WidePath.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct WidePathCase {
  const char* Name;
  std::string Path;
  // Empty where it names a device.
  std::wstring ForCalls;
  // If true, the test checks only this flag and does not compare ForCalls.
  bool Device;
};

std::ostream& operator<<(std::ostream& Out, const WidePathCase& Case) {
  return Out << Case.Name;
}

class WidePathTest : public testing::TestWithParam<WidePathCase> {};

TEST_P(WidePathTest, GivesTheCallsAWholePathAndTellsDevices) {
  const std::optional<TWidePath> Made = WidePathOf(GetParam().Path);
  // Ends the test if there is no result, since the lines below look into it.
  ASSERT_TRUE(Made);
  EXPECT_EQ(Made->Device, GetParam().Device);
  if (!GetParam().Device) {
    EXPECT_EQ(Made->ForCalls, GetParam().ForCalls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WidePathTest,
    testing::Values(
        WidePathCase{"OnADrive", "C:\\Data\\file.bin", L"\\\\?\\C:\\Data\\file.bin", false},
        WidePathCase{"FoldedDots", "C:\\Data\\x\\..\\.\\file.bin", L"\\\\?\\C:\\Data\\file.bin",
                     false},
        WidePathCase{"ForwardSlashes", "C:/Data/file.bin", L"\\\\?\\C:\\Data\\file.bin", false},
        WidePathCase{"OnAShare", "\\\\server\\share\\file.bin",
                     L"\\\\?\\UNC\\server\\share\\file.bin", false},
        WidePathCase{"AlreadyWhole", "\\\\?\\C:\\Data\\file.bin", L"\\\\?\\C:\\Data\\file.bin",
                     false},
        WidePathCase{"NotAscii", "C:\\D\xC3\xA9j\xC3\xA0\\\xE6\x97\xA5.txt",
                     L"\\\\?\\C:\\D\u00E9j\u00E0\\\u65E5.txt", false},
        WidePathCase{"Nul", "NUL", L"", true}, WidePathCase{"Console", "CON", L"", true},
        WidePathCase{"SerialLine", "COM1", L"", true},
        WidePathCase{"Disk", "\\\\.\\PhysicalDrive0", L"", true},
        WidePathCase{"Volume", "\\\\.\\C:", L"", true},
        WidePathCase{"Pipe", "\\\\.\\pipe\\velisto", L"", true},
        WidePathCase{"PipeByTheOtherPrefix", "\\\\?\\pipe\\velisto", L"", true},
        WidePathCase{"AServersPipe", "\\\\localhost\\PIPE\\velisto", L"", true},
        WidePathCase{"AServersPipeInFull", "\\\\?\\UNC\\server\\pipe\\velisto", L"", true},
        WidePathCase{"AServersMailslot", "\\\\server\\mailslot\\velisto", L"", true},
        WidePathCase{"AShareNamedLikeAPipe", "\\\\server\\pipes\\file.bin",
                     L"\\\\?\\UNC\\server\\pipes\\file.bin", false}),
    [](const testing::TestParamInfo<WidePathCase>& Info) { return Info.param.Name; });

TEST(WidePath, KeepsEveryCharacterOfALongPath) {
  std::string Path = "C:";
  std::wstring Expected = L"\\\\?\\C:";
  // Each round adds 40 characters to the 2 of the drive, so the loop ends after ten rounds at 402,
  // well over 260. Each folder's name has 39, so only the path as a whole is long.
  while (Path.size() < 400) {
    Path += "\\a-folder-of-forty-characters-or-so-long";
    Expected += L"\\a-folder-of-forty-characters-or-so-long";
  }
  const std::optional<TWidePath> Made = WidePathOf(Path);
  // The result must exist before its fields are read.
  ASSERT_TRUE(Made);
  EXPECT_FALSE(Made->Device);
  EXPECT_EQ(Made->ForCalls, Expected);
}

TEST(WidePath, RefusesWhatIsNotUtf8) {
  // The byte FF occurs nowhere in valid UTF-8. The hyphen after it also ends the escape, which
  // would otherwise take a following b as another hex digit. A refusal is an empty optional, not a
  // result marked as a device.
  EXPECT_FALSE(WidePathOf("C:\\bad-\xFF-byte.txt"));
  EXPECT_FALSE(WidePathOf(""));
}

} // namespace
