// Which paths the window passes over without a word: only those that name
// nothing, and folders. Everything else goes to the file stream, whose error
// then says what is wrong.
#include "NamesNoFile.h"

#include "NamedPipe.h"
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

class NamesNoFileTest : public testing::TestWithParam<NamesNoFileCase> {};

TEST_P(NamesNoFileTest, TellsNothingAndFoldersFromAnythingElse) {
  TempFolder Folder;
  Folder.Write("file.txt", {'a'});
  std::filesystem::create_directory(Folder.Path() / "folder");
  const NamesNoFileCase& Case = GetParam();

  EXPECT_EQ(NamesNoFile(Folder / Case.Path), Case.NamesNoFile);
}

TEST(NamesNoFile, EmptyPathNamesNothing) {
  EXPECT_TRUE(NamesNoFile(""));
}

// A pipe is no file, but not nothing either: for the stream to refuse.
TEST(NamesNoFile, APipeIsForTheStreamToRefuse) {
  TempFolder Folder;
  const TNamedPipe Pipe(Folder.Path(), "pipe");
  EXPECT_FALSE(NamesNoFile(Pipe.Path()));
  EXPECT_FALSE(NamesFolder(Pipe.Path()));
}

// What the window tells apart for the user among the paths that name no
// file: a folder, and nothing else.
TEST(NamesFolder, OnlyAFolder) {
  TempFolder Folder;
  Folder.Write("file.txt", {'a'});
  std::filesystem::create_directory(Folder.Path() / "folder");

  EXPECT_TRUE(NamesFolder(Folder / "folder"));
  EXPECT_FALSE(NamesFolder(Folder / "file.txt"));
  EXPECT_FALSE(NamesFolder(Folder / "missing"));
  EXPECT_FALSE(NamesFolder(Folder / "missing/folder"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NamesNoFileTest,
    testing::Values(NamesNoFileCase{"Missing", "missing.txt", true},
                    NamesNoFileCase{"MissingFolderOnTheWay", "missing/file.txt", true},
                    NamesNoFileCase{"FileOnTheWay", "file.txt/file.txt", true},
                    NamesNoFileCase{"Folder", "folder", true}, NamesNoFileCase{"Empty", "", true},
                    NamesNoFileCase{"File", "file.txt", false}),
    [](const testing::TestParamInfo<NamesNoFileCase>& Info) { return Info.param.Name; });

} // namespace
