// Which paths the window passes over without a word: only those that name
// nothing, and folders. Everything else goes to the file stream, whose error
// then says what is wrong.
#include "NamesNoFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

struct NamesNoFileCase {
  const char* Name;
  std::string Path; // under the test's folder, which holds the files below
  bool NamesNoFile;
};

class NamesNoFileTest : public testing::TestWithParam<NamesNoFileCase> {};

TEST_P(NamesNoFileTest, TellsNothingAndFoldersFromAnythingElse) {
  TempFolder Folder;
  Folder.Write("file.txt", {'a'});
  std::filesystem::create_directory(Folder / "folder");
  std::filesystem::create_symlink(Folder / "gone", Folder / "dangling link");
  std::filesystem::create_symlink(Folder / "folder", Folder / "link to folder");
  ASSERT_EQ(mkfifo((Folder / "pipe").c_str(), 0600), 0);
  const NamesNoFileCase& Case = GetParam();

  EXPECT_EQ(NamesNoFile(Folder / Case.Path), Case.NamesNoFile);
}

TEST(NamesNoFile, EmptyPathNamesNothing) {
  EXPECT_TRUE(NamesNoFile(""));
}

// What the window tells apart for the user among the paths that name no
// file: a folder, reached straight or through a link, and nothing else.
TEST(NamesFolder, OnlyAFolderOrALinkToOne) {
  TempFolder Folder;
  Folder.Write("file.txt", {'a'});
  std::filesystem::create_directory(Folder / "folder");
  std::filesystem::create_symlink(Folder / "folder", Folder / "link to folder");
  std::filesystem::create_symlink(Folder / "gone", Folder / "dangling link");

  EXPECT_TRUE(NamesFolder(Folder / "folder"));
  EXPECT_TRUE(NamesFolder(Folder / "link to folder"));
  EXPECT_FALSE(NamesFolder(Folder / "file.txt"));
  EXPECT_FALSE(NamesFolder(Folder / "missing"));
  EXPECT_FALSE(NamesFolder(Folder / "dangling link"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NamesNoFileTest,
    testing::Values(NamesNoFileCase{"Missing", "missing.txt", true},
                    NamesNoFileCase{"MissingFolderOnTheWay", "missing/file.txt", true},
                    NamesNoFileCase{"FileOnTheWay", "file.txt/file.txt", true},
                    NamesNoFileCase{"DanglingLink", "dangling link", true},
                    NamesNoFileCase{"Folder", "folder", true},
                    NamesNoFileCase{"LinkToFolder", "link to folder", true},
                    NamesNoFileCase{"Empty", "", true}, NamesNoFileCase{"File", "file.txt", false},
                    NamesNoFileCase{"Pipe", "pipe", false},
                    NamesNoFileCase{"NameTooLong", std::string(300, 'n'), false},
                    NamesNoFileCase{"PathTooLong", std::string(5000, '/') + "file.txt", false}),
    [](const testing::TestParamInfo<NamesNoFileCase>& Info) { return Info.param.Name; });

} // namespace
