// The paths only POSIX systems have, or treat their own way: symbolic links,
// which any user may make there, and a name or a path beyond the system's
// limits, which the system refuses as too long (Windows has a limit of its
// file system's on a name, and takes any path given in full).
#include "NamesNoFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct NamesNoFileCase {
  const char* Name;
  std::string Path; // under the test's folder, which holds the files below
  bool NamesNoFile;
};

class NamesNoFilePosixTest : public testing::TestWithParam<NamesNoFileCase> {};

TEST_P(NamesNoFilePosixTest, TellsNothingAndFoldersFromAnythingElse) {
  TempFolder Folder;
  Folder.Write("file.txt", {'a'});
  std::filesystem::create_directory(Folder / "folder");
  std::filesystem::create_symlink(Folder / "gone", Folder / "dangling link");
  std::filesystem::create_symlink(Folder / "folder", Folder / "link to folder");
  const NamesNoFileCase& Case = GetParam();

  EXPECT_EQ(NamesNoFile(Folder / Case.Path), Case.NamesNoFile);
}

TEST(NamesFolderPosix, ALinkToAFolderButNotOneThatLeadsNowhere) {
  TempFolder Folder;
  std::filesystem::create_directory(Folder / "folder");
  std::filesystem::create_symlink(Folder / "folder", Folder / "link to folder");
  std::filesystem::create_symlink(Folder / "gone", Folder / "dangling link");

  EXPECT_TRUE(NamesFolder(Folder / "link to folder"));
  EXPECT_FALSE(NamesFolder(Folder / "dangling link"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NamesNoFilePosixTest,
    testing::Values(NamesNoFileCase{"DanglingLink", "dangling link", true},
                    NamesNoFileCase{"LinkToFolder", "link to folder", true},
                    NamesNoFileCase{"NameTooLong", std::string(300, 'n'), false},
                    NamesNoFileCase{"PathTooLong", std::string(5000, '/') + "file.txt", false}),
    [](const testing::TestParamInfo<NamesNoFileCase>& Info) { return Info.param.Name; });

} // namespace
