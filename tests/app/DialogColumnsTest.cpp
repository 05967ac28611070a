// The dialog's detailed listing shows every size, type and date whole, at
// the scale the test runs at (QT_SCALE_FACTOR), and the name column takes the
// rest of the listing's width.
#include "WindowFixture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextLayout>
#include <QTreeView>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <sstream>

namespace {

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The width a cell's text takes when it is laid out on one line, as the
// view lays it out before deciding to cut it short.
qreal LaidOutWidth(const QString& Text, const QFont& Font) {
  QTextLayout Layout(Text, Font);
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Line.setLineWidth(1e6);
  Layout.endLayout();
  return Line.naturalTextWidth();
}

// The cells of the size, type and date columns that the view cuts short,
// each with its text, its width and the room it has; empty when all show
// whole. Cells still empty, whose data has yet to come, count as cut.
std::vector<std::string> CutCells(const QTreeView& View) {
  const QAbstractItemModel& Model = *View.model();
  const QModelIndex Folder = View.rootIndex();
  const int Margin = View.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &View) + 1;
  std::vector<std::string> Cut;
  for (int Row = 0; Row < Model.rowCount(Folder); ++Row) {
    for (const int Column : {SizeColumn, TypeColumn, DateColumn}) {
      const QString Text = Model.index(Row, Column, Folder).data().toString();
      const qreal Width = LaidOutWidth(Text, View.font());
      const int Room = View.header()->sectionSize(Column) - 2 * Margin;
      if (Text.isEmpty() || Width > Room) {
        std::ostringstream Cell;
        Cell << Model.index(Row, NameColumn, Folder).data().toString().toStdString() << ", column "
             << Column << ": \"" << Text.toStdString() << "\" is " << Width << " wide in " << Room;
        Cut.push_back(Cell.str());
      }
    }
  }
  return Cut;
}

// Shows the dialog with its detailed list; its list, or none where it has
// none to show.
QTreeView* ShownInDetail(QFileDialog& Dialog) {
  auto* View = Dialog.findChild<QTreeView*>("treeView");
  EXPECT_NE(View, nullptr);
  if (View) {
    Dialog.setViewMode(QFileDialog::Detail);
    Dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  }
  return View;
}

// Shows the folder in the dialog and waits (at most ten seconds) until the
// listing is complete and its columns show every size, type and date whole;
// returns the cells still cut short.
std::vector<std::string> ShowFolder(QFileDialog& Dialog, QTreeView& View, const QString& Path,
                                    int Entries) {
  Dialog.setDirectory(Path);
  std::vector<std::string> Cut{"the folder was not listed"};
  for (int Waited = 0; Waited < 10000; Waited += 50) {
    QTest::qWait(50);
    if (View.rootIndex().data(QFileSystemModel::FilePathRole).toString() == Path &&
        View.model()->rowCount(View.rootIndex()) == Entries) {
      Cut = CutCells(View);
      if (Cut.empty()) {
        break;
      }
    }
  }
  return Cut;
}

// The window tests of this file, under its name.
using DialogColumnsTest = WindowFixture;

TEST_F(DialogColumnsTest, DialogShowsEverySizeTypeAndDateWhole) {
  const QString Small = Folder.filePath("small");
  const QString Large = Folder.filePath("large");
  ASSERT_TRUE(QDir().mkpath(Small) && QDir().mkpath(Large));
  MakeFile("small/a.txt", "abc");
  // 10.50 KiB, and a sparse 3 GiB that takes no room on the disk.
  MakeFile("large/notes of the meeting.txt", std::string(10752, 'x'));
  const int Sparse = open(PathOf("large/disk image.iso").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(Sparse, 0);
  ASSERT_EQ(ftruncate(Sparse, off_t{3} << 30), 0);
  close(Sparse);

  bool Ran = false;
  AnswerFileDialog = [&](QFileDialog& Dialog) {
    Ran = true;
    QTreeView* View = ShownInDetail(Dialog);
    if (!View) {
      return false;
    }
    // Opened on one folder, then on another whose sizes are wider.
    for (const auto& [Path, Entries] : {std::pair{Small, 1}, std::pair{Large, 2}}) {
      SCOPED_TRACE(Path.toStdString());
      const std::vector<std::string> Cut = ShowFolder(Dialog, *View, Path, Entries);
      EXPECT_EQ(Cut, std::vector<std::string>{}) << "screen ratio " << Dialog.devicePixelRatioF();
      // The name column takes what the others leave.
      const QHeaderView& Header = *View->header();
      EXPECT_EQ(Header.sectionSize(NameColumn) + Header.sectionSize(SizeColumn) +
                    Header.sectionSize(TypeColumn) + Header.sectionSize(DateColumn),
                View->viewport()->width());
    }
    Dialog.reject();
    return false;
  };
  EXPECT_FALSE(fmMain->OpenDialog1->Execute());
  EXPECT_TRUE(Ran);
}

// One byte is "1 byte"; the rest keep the listing's own words.
TEST_F(DialogColumnsTest, DialogSaysOneByte) {
  const QString Sizes = Folder.filePath("sizes");
  ASSERT_TRUE(QDir().mkpath(Sizes));
  MakeFile("sizes/one", "a");
  MakeFile("sizes/two", "ab");

  bool Ran = false;
  AnswerFileDialog = [&](QFileDialog& Dialog) {
    Ran = true;
    QTreeView* View = ShownInDetail(Dialog);
    if (!View) {
      return false;
    }
    ShowFolder(Dialog, *View, Sizes, 2);
    std::map<std::string, QString> Shown;
    const QModelIndex Listed = View->rootIndex();
    for (int Row = 0; Row < View->model()->rowCount(Listed); ++Row) {
      const QModelIndex Size = View->model()->index(Row, SizeColumn, Listed);
      const auto* Delegate = qobject_cast<QStyledItemDelegate*>(View->itemDelegateForIndex(Size));
      EXPECT_NE(Delegate, nullptr);
      if (Delegate) {
        Shown[View->model()->index(Row, NameColumn, Listed).data().toString().toStdString()] =
            Delegate->displayText(Size.data(), View->locale());
      }
    }
    EXPECT_EQ(Shown["one"], "1 byte");
    EXPECT_EQ(Shown["two"], "2 bytes");
    Dialog.reject();
    return false;
  };
  EXPECT_FALSE(fmMain->OpenDialog1->Execute());
  EXPECT_TRUE(Ran);
}

} // namespace
