// Names the window cannot show as they are, chosen through the dialog: the
// Compare hashes exactly the chosen file, or says why it cannot, and never
// takes another file's digest or gives a verdict without a word.
#include "WindowFixture.h"

#include "Unprivileged.h"

#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// Writes Content to a file at Path, which may be longer than the system
// takes in one call: the folders on the way are made and entered one by one.
void MakeFileAt(const std::string& Path, const std::string& Content) {
  int Folder = open("/", O_RDONLY | O_DIRECTORY);
  std::size_t Start = 1;
  for (std::size_t Slash; (Slash = Path.find('/', Start)) != std::string::npos; Start = Slash + 1) {
    const std::string Part = Path.substr(Start, Slash - Start);
    mkdirat(Folder, Part.c_str(), 0755);
    const int Next = openat(Folder, Part.c_str(), O_RDONLY | O_DIRECTORY);
    close(Folder);
    ASSERT_GE(Next, 0) << Part;
    Folder = Next;
  }
  const int File = openat(Folder, Path.substr(Start).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  close(Folder);
  ASSERT_GE(File, 0);
  ASSERT_EQ(write(File, Content.data(), Content.size()), static_cast<ssize_t>(Content.size()));
  close(File);
}

// Empties the folder open at Folder, which the folder's own removal cannot
// do when a path in it is too long for the system or a folder in it is shut.
void EmptyFolder(int Folder) {
  DIR* Listing = fdopendir(Folder);
  if (!Listing) {
    close(Folder);
    return;
  }
  while (const dirent* Entry = readdir(Listing)) {
    const std::string Name = Entry->d_name;
    if (Name == "." || Name == "..") {
      continue;
    }
    struct stat Status = {};
    if (fstatat(dirfd(Listing), Name.c_str(), &Status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(Status.st_mode)) {
      EXPECT_EQ(fchmodat(dirfd(Listing), Name.c_str(), 0700, 0), 0) << Name;
      const int Inner = openat(dirfd(Listing), Name.c_str(), O_RDONLY | O_DIRECTORY);
      if (Inner >= 0) {
        EmptyFolder(Inner);
      }
      EXPECT_EQ(unlinkat(dirfd(Listing), Name.c_str(), AT_REMOVEDIR), 0) << Name;
    } else {
      EXPECT_EQ(unlinkat(dirfd(Listing), Name.c_str(), 0), 0) << Name;
    }
  }
  closedir(Listing);
}

struct HostileNameCase {
  const char* Name;
  // Makes the chosen file, holding "abc", and any other file whose name
  // reads like it, holding something else; returns the chosen file's path.
  std::function<std::string(const std::string& Folder)> Make;
  // The end of the open error the Compare must show; empty when the chosen
  // file can be hashed.
  std::string Reason;
  bool NeedsUnprivileged = false;
};

std::string WithTwin(const std::string& Folder, const std::string& Chosen,
                     const std::string& Twin) {
  MakeFileAt(Folder + "/" + Twin, MessageDigestContent);
  MakeFileAt(Folder + "/" + Chosen, AbcContent);
  return Folder + "/" + Chosen;
}

std::string Alone(const std::string& Folder, const std::string& Chosen) {
  MakeFileAt(Folder + "/" + Chosen, AbcContent);
  return Folder + "/" + Chosen;
}

const HostileNameCase Cases[] = {
    {"LineBreak", [](const std::string& F) { return WithTwin(F, "new\nline.txt", "newline.txt"); },
     ""},
    {"CarriageReturn",
     [](const std::string& F) { return WithTwin(F, "new\rline.txt", "newline.txt"); }, ""},
    {"LineBreaksAround", [](const std::string& F) { return WithTwin(F, "\n\r\nname\r\n", "name"); },
     ""},
    {"LineSeparator",
     [](const std::string& F) { return WithTwin(F, "line\u2028separated", "linesepara"); }, ""},
    {"NotUtf8", [](const std::string& F) { return Alone(F, "\xff\xfe.bin"); }, ""},
    {"NotUtf8BesideItsReading",
     [](const std::string& F) { return WithTwin(F, "\xff\xfe.bin", "\uFFFD\uFFFD.bin"); },
     "Its name is not valid UTF-8, and more than one name in its folder reads the same."},
    {"FolderNotUtf8", [](const std::string& F) { return Alone(F, "\xfe\xff/abc.txt"); }, ""},
    {"FolderNotUtf8BesideItsReading",
     [](const std::string& F) { return WithTwin(F, "\xfe\xff/abc.txt", "\uFFFD\uFFFD/abc.txt"); },
     "Its name is not valid UTF-8, and more than one name in its folder reads the same."},
    // The file's name is looked up in the folder found for the name before it.
    {"FolderAndFileNotUtf8", [](const std::string& F) { return Alone(F, "\xfe\xff/\xff.bin"); },
     ""},
    {"LongerThanTheSystemTakes",
     [](const std::string& F) {
       std::string Path = F;
       for (int I = 0; I < 25; ++I) {
         Path += "/" + std::string(200, static_cast<char>('a' + I));
       }
       return Alone(Path, "file.txt");
     },
     "File name too long."},
    {"Pipe",
     [](const std::string& F) {
       mkfifo((F + "/pipe").c_str(), 0600);
       return F + "/pipe";
     },
     "Not a regular file."},
    // The error names the path as the box shows it, over several lines
    // broken at blanks: whole, every blank kept.
    {"NotUtf8BesideItsReadingAtTheEndOfAWrappedPath",
     [](const std::string& F) {
       std::string Folder = F;
       while (Folder.size() < 400) {
         Folder += "/a folder  with blanks in its name";
       }
       return WithTwin(Folder, "\xff\xfe.bin", "\uFFFD\uFFFD.bin");
     },
     "Its name is not valid UTF-8, and more than one name in its folder reads the same."},
    {"FolderOnTheWayNotSearchable",
     [](const std::string& F) {
       const std::string Path = Alone(F + "/locked", "file.txt");
       chmod((F + "/locked").c_str(), 0600);
       return Path;
     },
     "Permission denied.", true},
};

class HostileNameTest : public WindowFixture, public testing::WithParamInterface<HostileNameCase> {
protected:
  void TearDown() override {
    EmptyFolder(open(Folder.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY));
    WindowFixture::TearDown();
  }
};

TEST_P(HostileNameTest, HashesTheChosenFileOrSaysWhyNot) {
  const HostileNameCase& Case = GetParam();
  if (Case.NeedsUnprivileged && RunningAsRoot()) {
    RunAsNobodyInstead();
    return;
  }
  const std::string Chosen = Case.Make(Folder.path().toStdString());
  const std::string Second = MakeFile("second.txt", AbcContent);
  // The dialog hands over names as text, decoded as the toolkit decodes them.
  AnswerDialog({Chosen, Second});
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);
  ASSERT_EQ(DialogsShown.size(), 2u);

  ClickCompare();

  if (Case.Reason.empty()) {
    EXPECT_TRUE(ErrorsShown.empty());
    EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);
    EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
    EXPECT_TRUE(fmMain->Label1->isVisible());
  } else {
    ASSERT_EQ(ErrorsShown.size(), 1u);
    // The whole name as the dialog handed it over, however the box wraps it.
    const std::string Shown = Unwrapped(*fmMain->RichEdit1);
    EXPECT_EQ(ErrorsShown[0].Text.toStdString(),
              "Cannot open file \"" + Shown + "\". " + Case.Reason);
    EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), "");
    EXPECT_FALSE(fmMain->Label1->isVisible());
    EXPECT_FALSE(fmMain->Label2->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HostileNameCase>& Info) {
                           return Info.param.Name;
                         });

} // namespace
