// Files dropped from a file manager: two are compared at once, one takes the
// place of the path it falls on (else the first), by the very bytes of its
// name; what names no local file, more than two, or any drop while a Compare
// runs is refused and changes nothing.
#include "WindowFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// As a file manager writes a path into a text/uri-list: every byte that is
// not plain ASCII percent-encoded.
std::string FileUri(const std::string& Path) {
  std::string Uri = "file://";
  for (const unsigned char Byte : Path) {
    if (std::isalnum(Byte) ||
        std::string_view("/-._~").find(static_cast<char>(Byte)) != std::string_view::npos) {
      Uri += static_cast<char>(Byte);
    } else {
      char Escaped[4];
      std::snprintf(Escaped, sizeof Escaped, "%%%02X", Byte);
      Uri += Escaped;
    }
  }
  return Uri;
}

// The list as the platform hands over what a drop carries: the bytes the file
// manager sent. (QMimeData's own setData would keep it as URLs, decoded.)
class TDroppedList : public QMimeData {
public:
  explicit TDroppedList(QByteArray List) : List(std::move(List)) {}
  QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }

protected:
  QVariant retrieveData(const QString& MimeType, QMetaType) const override {
    return MimeType == QStringLiteral("text/uri-list") ? QVariant(List) : QVariant();
  }

private:
  QByteArray List;
};

constexpr Qt::DropActions CopyOrMove = Qt::CopyAction | Qt::MoveAction;

QByteArray UriList(const std::vector<std::string>& Uris) {
  QByteArray List;
  for (const std::string& Uri : Uris) {
    List += QByteArray::fromStdString(Uri) + "\r\n";
  }
  return List;
}

// What the window answered to one step of a drag: whether it took it, and
// as what.
template <class TEvent> bool Send(TEvent&& Event) {
  QApplication::sendEvent(fmMain, &Event);
  if (Event.isAccepted()) {
    EXPECT_EQ(Event.dropAction(), Qt::CopyAction) << "a file manager deletes what is moved";
  }
  return Event.isAccepted();
}

class DropTest : public WindowFixture {
protected:
  // Drags a uri-list onto the window, over it and drops it at At, as the
  // platform hands a drag on, with the actions the source offers and the
  // keys held (Shift proposes a Move); true when the window took it.
  static bool Drop(const std::vector<std::string>& Uris, const QPoint& At,
                   Qt::DropActions Offered = CopyOrMove, Qt::KeyboardModifiers Keys = {}) {
    const TDroppedList Data(UriList(Uris));
    return Send(QDragEnterEvent(At, Offered, &Data, Qt::LeftButton, Keys)) &&
           Send(QDragMoveEvent(At, Offered, &Data, Qt::LeftButton, Keys)) &&
           Send(QDropEvent(At, Offered, &Data, Qt::LeftButton, Keys));
  }

  static QPoint On(QWidget* Control) { return Control->mapTo(fmMain, Control->rect().center()); }

  // First in the first path box and a sparse file of 64 GiB in the second, so
  // that a Compare of them lasts until it is stopped; the second's path.
  std::string SetPathsOfALastingCompare(const std::string& First) {
    const std::string Endless = MakeFile("endless", "");
    std::filesystem::resize_file(Endless, std::uintmax_t{1} << 36);
    fmMain->RichEdit1->SetText(First);
    fmMain->RichEdit2->SetText(Endless);
    return Endless;
  }
};

// A name with blanks, bytes that are not UTF-8 and a line break: the box
// shows what it can, and the Compare hashes the file of those very bytes.
TEST_F(DropTest, TwoFilesWithOddNamesAreComparedAtOnce) {
  // Made by its bytes: the fixture's names pass through text.
  const std::string Odd = Folder.path().toStdString() + "/odd name \xFF\xFE\nend.txt";
  std::ofstream(Odd, std::ios::binary) << AbcContent;
  // One that reads the same once decoded, which a decoded name would hit.
  MakeFile("odd name \xEF\xBF\xBD\xEF\xBF\xBD\nend.txt", MessageDigestContent);
  const std::string Plain = MakeFile("plain.txt", AbcContent);

  ASSERT_TRUE(Drop({FileUri(Odd), FileUri(Plain)}, QPoint(430, 400)));
  WaitForTheCompareToEnd();

  EXPECT_TRUE(DialogsShown.empty());
  EXPECT_TRUE(ErrorsShown.empty());
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
  EXPECT_TRUE(fmMain->Label2->isVisible());
}

struct OneDropCase {
  const char* Name;
  const char* Target;             // "first", "second" or "elsewhere"
  std::vector<std::string> Names; // in the folder; "remote" for another host's file
  bool Taken;
  std::string FirstPath; // what the path boxes then hold, by name
  std::string SecondPath;
};

class OneDropTest : public DropTest, public testing::WithParamInterface<OneDropCase> {};

TEST_P(OneDropTest, TakesItsPlaceOrChangesNothing) {
  const OneDropCase& Case = GetParam();
  MakeFile("abc.txt", AbcContent);
  MakeFile("message.txt", MessageDigestContent);
  MakeFile("new.txt", AbcContent);
  std::filesystem::create_directory(PathOf("folder"));
  // A verdict and digests on screen, which a new file takes away.
  fmMain->RichEdit1->SetText(PathOf("abc.txt"));
  fmMain->RichEdit2->SetText(PathOf("message.txt"));
  ClickCompare();
  ASSERT_TRUE(fmMain->Label1->isVisible());

  std::vector<std::string> Uris;
  for (const std::string& Name : Case.Names) {
    Uris.push_back(Name == "remote" ? "file://elsewhere.example/tmp/abc.txt"
                                    : FileUri(PathOf(Name)));
  }
  const std::string_view Target = Case.Target;
  const QPoint At = Target == "first"    ? On(fmMain->RichEdit1->viewport())
                    : Target == "second" ? On(fmMain->RichEdit2->viewport())
                                         : On(fmMain->SpeedButton2);
  EXPECT_EQ(Drop(Uris, At), Case.Taken);

  EXPECT_EQ(Unwrapped(*fmMain->RichEdit1), PathOf(Case.FirstPath));
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit2), PathOf(Case.SecondPath));
  EXPECT_EQ(fmMain->Label1->isVisible(), !Case.Taken);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), Case.Taken ? "" : AbcDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), Case.Taken ? "" : MessageDigestDigest);
  EXPECT_FALSE(fmMain->Comparing());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, OneDropTest,
    testing::Values(
        OneDropCase{"OnTheFirstBox", "first", {"new.txt"}, true, "new.txt", "message.txt"},
        OneDropCase{"OnTheSecondBox", "second", {"new.txt"}, true, "abc.txt", "new.txt"},
        OneDropCase{"Elsewhere", "elsewhere", {"new.txt"}, true, "new.txt", "message.txt"},
        OneDropCase{"Folder", "second", {"folder"}, false, "abc.txt", "message.txt"},
        OneDropCase{"FolderBesideAFile",
                    "elsewhere",
                    {"new.txt", "folder"},
                    false,
                    "abc.txt",
                    "message.txt"},
        OneDropCase{"NotLocal", "first", {"remote"}, false, "abc.txt", "message.txt"},
        OneDropCase{"ThreeFiles",
                    "elsewhere",
                    {"new.txt", "abc.txt", "message.txt"},
                    false,
                    "abc.txt",
                    "message.txt"}),
    [](const testing::TestParamInfo<OneDropCase>& Info) { return Info.param.Name; });

struct ActionCase {
  const char* Name;
  Qt::DropActions Offered;
  Qt::KeyboardModifiers Keys;
  Qt::DropAction Proposed;
  bool Taken;
};

class DropActionTest : public DropTest, public testing::WithParamInterface<ActionCase> {};

// Whatever the source offers or proposes, a drop is only ever taken as a
// copy, and refused where the source offers no copy: a file manager deletes
// what it has moved.
TEST_P(DropActionTest, TakesOnlyACopy) {
  const ActionCase& Case = GetParam();
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  const std::string New = MakeFile("new.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  const QPoint At = On(fmMain->RichEdit1->viewport());
  const TDroppedList Data(UriList({FileUri(New)}));
  ASSERT_EQ(QDragEnterEvent(At, Case.Offered, &Data, Qt::LeftButton, Case.Keys).proposedAction(),
            Case.Proposed);

  EXPECT_EQ(Drop({FileUri(New)}, At, Case.Offered, Case.Keys), Case.Taken);

  EXPECT_EQ(Unwrapped(*fmMain->RichEdit1), Case.Taken ? New : Abc);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DropActionTest,
    testing::Values(
        ActionCase{"CopyProposed", CopyOrMove, Qt::NoModifier, Qt::CopyAction, true},
        ActionCase{"MoveProposed", CopyOrMove, Qt::ShiftModifier, Qt::MoveAction, true},
        ActionCase{"OnlyCopyOffered", Qt::CopyAction, Qt::NoModifier, Qt::CopyAction, true},
        ActionCase{"OnlyMoveOffered", Qt::MoveAction, Qt::NoModifier, Qt::MoveAction, false}),
    [](const testing::TestParamInfo<ActionCase>& Info) { return Info.param.Name; });

// A drag that came in before a Compare began is refused from then on, while
// it moves over the window and when it is dropped.
TEST_F(DropTest, DragThatCameInBeforeACompareIsRefusedOnceItRuns) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  const std::string Endless = SetPathsOfALastingCompare(Abc);
  const QPoint At = On(fmMain->RichEdit2->viewport());
  const TDroppedList Data(UriList({FileUri(Abc)}));
  ASSERT_TRUE(Send(QDragEnterEvent(At, CopyOrMove, &Data, Qt::LeftButton, Qt::NoModifier)));

  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  ASSERT_TRUE(fmMain->Comparing());

  EXPECT_FALSE(Send(QDragMoveEvent(At, CopyOrMove, &Data, Qt::LeftButton, Qt::NoModifier)));
  EXPECT_FALSE(Send(QDropEvent(At, CopyOrMove, &Data, Qt::LeftButton, Qt::NoModifier)));
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit2), Endless);
  EXPECT_TRUE(fmMain->Comparing());
  fmMain->StopCompare();
}

TEST_F(DropTest, RefusedWhileACompareRuns) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  const std::string Endless = SetPathsOfALastingCompare(Abc);
  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  ASSERT_TRUE(fmMain->Comparing());

  EXPECT_FALSE(Drop({FileUri(Abc)}, On(fmMain->RichEdit2->viewport())));
  EXPECT_FALSE(Drop({FileUri(Abc), FileUri(Abc)}, QPoint(430, 400)));

  EXPECT_EQ(Unwrapped(*fmMain->RichEdit2), Endless);
  EXPECT_TRUE(fmMain->Comparing());
  fmMain->StopCompare();
}

} // namespace
