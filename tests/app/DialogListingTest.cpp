// The dialog lists a folder from names alone: it opens none of the files it
// shows, since a file whose content is read to guess its type can make the
// read wait for good (a device, a pipe, a slow network file).
#include "WindowFixture.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QSignalSpy>
#include <QTest>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace {

// Names of the files in the watched folder that were opened since the last
// call; the folder itself, opened to list it, has no name here.
std::vector<std::string> OpenedFiles(int Watch) {
  std::vector<std::string> Names;
  alignas(inotify_event) std::array<char, 4096> Buffer;
  ssize_t Length;
  while ((Length = read(Watch, Buffer.data(), Buffer.size())) > 0) {
    for (ssize_t At = 0; At < Length;) {
      const auto* Event = reinterpret_cast<const inotify_event*>(Buffer.data() + At);
      if (Event->len > 0) {
        Names.emplace_back(Event->name);
      }
      At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
    }
  }
  return Names;
}

// The window tests of this file, under its name.
using DialogListingTest = WindowFixture;

TEST_F(DialogListingTest, DialogListsAFolderWithoutOpeningItsFiles) {
  // Only its content says this is a picture; only its name that this is text.
  MakeFile("picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  MakeFile("notes.txt", "some text");
  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
  const int Watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(Watch, 0);
  ASSERT_GE(inotify_add_watch(Watch, Folder.path().toLocal8Bit().constData(), IN_OPEN), 0);

  bool Closed = false;
  AnswerFileDialog = [&](QFileDialog& Dialog) {
    Dialog.setDirectory(Folder.path());
    // The detailed view shows each file's type as well as its icon.
    Dialog.setViewMode(QFileDialog::Detail);
    auto* Model = Dialog.findChild<QFileSystemModel*>();
    EXPECT_NE(Model, nullptr);
    QSignalSpy Loaded(Model, &QFileSystemModel::directoryLoaded);
    Dialog.show();
    EXPECT_TRUE(Loaded.wait(10000) || Loaded.count() > 0);
    // The icons and types come after the names; every row is drawn with
    // them. Both files are listed; the pipe need not be, as the dialog
    // leaves out what is neither a file nor a folder.
    const QModelIndex Listed = Model->index(Folder.path());
    const auto Described = [&] {
      const int Rows = Model->rowCount(Listed);
      for (int Row = 0; Row < Rows; ++Row) {
        if (Model->index(Row, 0, Listed).data(Qt::DecorationRole).value<QIcon>().isNull() ||
            Model->index(Row, 2, Listed).data().toString().isEmpty()) {
          return false;
        }
      }
      return Rows >= 2;
    };
    EXPECT_TRUE(QTest::qWaitFor(Described, 10000))
        << "the files' icons and types are not all listed after 10 s";
    Dialog.grab();
    QTest::keyClick(&Dialog, Qt::Key_Escape);
    Closed = !Dialog.isVisible();
    return false;
  };
  EXPECT_FALSE(fmMain->OpenDialog1->Execute());

  EXPECT_TRUE(Closed);
  EXPECT_EQ(OpenedFiles(Watch), std::vector<std::string>{});
  close(Watch);
}

} // namespace
