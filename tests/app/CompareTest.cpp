// "Compare": each path box's file goes to its digest box, a path that names
// nothing or a folder empties it, and the verdict is "Match!" only for two equal
// digests.
#include "WindowFixture.h"

#include "CollidingPair.h"
#include "Colors.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

namespace {

struct CompareCase {
  const char* Name;
  std::string FirstPath;  // a name in the folder
  std::string SecondPath; // likewise, or "" for an empty box
  std::string FirstDigest;
  std::string SecondDigest;
  bool Match;
  // Under each digest, and read as each digest box's description.
  QString Note{};
};

class ComparePathsTest : public WindowFixture, public testing::WithParamInterface<CompareCase> {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    MakeFile("abc.txt", AbcContent);
    MakeFile("abc copy.txt", AbcContent);
    MakeFile("message.txt", MessageDigestContent);
    MakeFile("colliding-1", Colliding[0]);
    MakeFile("colliding-2", Colliding[1]);
    std::filesystem::create_directory(PathOf("folder"));
    std::filesystem::create_symlink(PathOf("abc.txt"), PathOf("link to abc"));
    std::filesystem::create_symlink(PathOf("gone"), PathOf("dangling link"));
  }
};

TEST_P(ComparePathsTest, ShowsBothDigestsAndTheVerdict) {
  const CompareCase& Case = GetParam();
  // Digests of an earlier Compare, which must not take part in this one.
  fmMain->RichEdit3->SetText(MessageDigestDigest);
  fmMain->RichEdit4->SetText(MessageDigestDigest);
  fmMain->RichEdit1->SetText(PathOf(Case.FirstPath));
  fmMain->RichEdit2->SetText(Case.SecondPath.empty() ? "" : PathOf(Case.SecondPath));

  ClickCompare();

  EXPECT_TRUE(DialogsShown.empty());
  EXPECT_TRUE(ErrorsShown.empty());
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), Case.FirstDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), Case.SecondDigest);
  const QString Verdict = Case.Match ? "Match!" : "No Match!";
  const TColor Color = Case.Match ? clGreen : clRed;
  for (const TLabel* Label : {fmMain->Label1, fmMain->Label2}) {
    EXPECT_TRUE(Label->isVisible());
    EXPECT_EQ(Label->Caption(), Verdict);
    EXPECT_EQ(FillOf(*Label), Color);
    EXPECT_EQ(Label->width(), QFontMetrics(Label->font()).horizontalAdvance(Verdict));
  }
  // An empty box's note says why it is empty (NoFileReasonTest).
  for (const TRichEdit* Digest : {fmMain->RichEdit3, fmMain->RichEdit4}) {
    if (!Unwrapped(*Digest).empty()) {
      EXPECT_EQ(Digest->accessibleDescription(), Case.Note);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ComparePathsTest,
    testing::Values(
        CompareCase{"SameFileTwice", "abc.txt", "abc.txt", AbcDigest, AbcDigest, true},
        CompareCase{"EqualContents", "abc.txt", "abc copy.txt", AbcDigest, AbcDigest, true},
        CompareCase{"DifferentContents", "abc.txt", "message.txt", AbcDigest, MessageDigestDigest,
                    false},
        CompareCase{"LinkFollowed", "link to abc", "abc.txt", AbcDigest, AbcDigest, true},
        CompareCase{"SecondBoxEmpty", "abc.txt", "", AbcDigest, "", false},
        CompareCase{"FirstMissing", "missing.txt", "abc.txt", "", AbcDigest, false},
        CompareCase{"BothMissing", "missing.txt", "gone.txt", "", "", false},
        CompareCase{"Folder", "folder", "abc.txt", "", AbcDigest, false},
        CompareCase{"DanglingLink", "dangling link", "abc.txt", "", AbcDigest, false},
        // Equal digests, yet other bytes: "No Match!", and each box says why.
        CompareCase{"SameDigestOtherBytes", "colliding-1", "colliding-2", CollidingDigest,
                    CollidingDigest, false, "Same MD5, but the bytes differ"}),
    [](const testing::TestParamInfo<CompareCase>& Info) { return Info.param.Name; });

struct EmptyFirstPathCase {
  const char* Name;
  std::vector<std::optional<std::string>> Answers;
  std::string FirstDigest;
  std::string SecondDigest;
  QString Verdict;
};

class EmptyFirstPathTest : public WindowFixture,
                           public testing::WithParamInterface<EmptyFirstPathCase> {};

TEST_P(EmptyFirstPathTest, SelectsFirstThenCompares) {
  const EmptyFirstPathCase& Case = GetParam();
  MakeFile("abc.txt", AbcContent);
  MakeFile("message.txt", MessageDigestContent);
  std::vector<std::optional<std::string>> Answers;
  for (const std::optional<std::string>& Answer : Case.Answers) {
    Answers.push_back(Answer ? std::optional(PathOf(*Answer)) : std::nullopt);
  }
  AnswerDialog(Answers);
  // Blanks and line breaks alone count as an empty path.
  fmMain->RichEdit1->SetText(" \t\n ");

  ClickCompare();

  EXPECT_EQ(DialogsShown.size(), Case.Answers.size());
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), Case.FirstDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), Case.SecondDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), Case.Verdict);
  EXPECT_EQ(fmMain->Label2->Caption(), Case.Verdict);
  EXPECT_TRUE(fmMain->Label2->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, EmptyFirstPathTest,
    testing::Values(
        EmptyFirstPathCase{"CancelAtOnce", {std::nullopt}, "", "", "No Match!"},
        EmptyFirstPathCase{"CancelAtSecond", {"abc.txt", std::nullopt}, AbcDigest, "", "No Match!"},
        EmptyFirstPathCase{"SameFile", {"abc.txt", "abc.txt"}, AbcDigest, AbcDigest, "Match!"},
        EmptyFirstPathCase{
            "Different", {"abc.txt", "message.txt"}, AbcDigest, MessageDigestDigest, "No Match!"}),
    [](const testing::TestParamInfo<EmptyFirstPathCase>& Info) { return Info.param.Name; });

// The window tests of this file, under its name.
using CompareTest = WindowFixture;

TEST_F(CompareTest, MissingFirstPathAfterAMatchEmptiesItsDigest) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  ASSERT_EQ(fmMain->Label1->Caption(), "Match!");

  fmMain->RichEdit1->SetText(PathOf("typed but missing.txt"));
  ClickCompare();

  EXPECT_EQ(fmMain->RichEdit3->Text(), "");
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "No Match!");
  EXPECT_EQ(FillOf(*fmMain->Label2), clRed);
}

// Qt's warnings while it lives, such as a font given a size no font can
// have: each is printed still, and noted. The headless platform's own word
// that it cannot raise a popup or grab the keyboard for it is no fault of
// the window's, and is not noted.
class QtWarnings {
public:
  QtWarnings() : Previous(qInstallMessageHandler(Note)) { Current = this; }
  ~QtWarnings() {
    qInstallMessageHandler(Previous);
    Current = nullptr;
  }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;

  const QStringList& Seen() const { return Messages; }

private:
  static void Note(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Type != QtDebugMsg && Type != QtInfoMsg &&
        !Message.startsWith(QStringLiteral("This plugin does not support"))) {
      Current->Messages << Message;
    }
    if (Current->Previous) {
      Current->Previous(Type, Context, Message);
    }
  }

  static inline QtWarnings* Current = nullptr;
  QtMessageHandler Previous;
  QStringList Messages;
};

// The note under two equal digests of other bytes is drawn in a face of its
// own; drawing it, and a menu coming up over its box, make Qt warn of
// nothing.
TEST_F(CompareTest, SameDigestNoteDrawsWithoutWarnings) {
  fmMain->RichEdit1->SetText(MakeFile("colliding-1", Colliding[0]));
  fmMain->RichEdit2->SetText(MakeFile("colliding-2", Colliding[1]));
  const QtWarnings Warnings;

  ClickCompare();
  int MenusShown = 0;
  for (TRichEdit* Digest : {fmMain->RichEdit3, fmMain->RichEdit4}) {
    ASSERT_EQ(Digest->accessibleDescription(), "Same MD5, but the bytes differ");
    Digest->Repaint();
    QTimer::singleShot(0, [&MenusShown] {
      if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ++MenusShown;
        Menu->close();
      }
    });
    const QPoint At = Digest->viewport()->rect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Digest->viewport()->mapToGlobal(At));
    QApplication::sendEvent(Digest->viewport(), &Event);
    Digest->Repaint();
  }

  EXPECT_EQ(MenusShown, 2);
  EXPECT_TRUE(Warnings.Seen().isEmpty()) << Warnings.Seen().join('\n').toStdString();
}

// Notes what the window shows each time one of the watched widgets is
// painted: both digest boxes' texts and whether a verdict is up.
class PaintWatcher : public QObject {
public:
  struct Shown {
    std::string Painted;
    std::string FirstDigest;
    std::string SecondDigest;
    bool VerdictShown;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& What, std::ostream* Out) {
      *Out << What.Painted << " painted with \"" << What.FirstDigest << "\", \""
           << What.SecondDigest << "\"" << (What.VerdictShown ? " and a verdict" : "");
    }
  };
  std::vector<Shown> Seen;

  void Watch(QObject* Widget, const char* Name) {
    Names[Widget] = Name;
    Widget->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      Seen.push_back({Names.at(Watched), Unwrapped(*fmMain->RichEdit3),
                      Unwrapped(*fmMain->RichEdit4),
                      fmMain->Label1->isVisible() || fmMain->Label2->isVisible()});
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  std::map<QObject*, std::string> Names;
};

// Before the first file is read, the verdict band and both digest boxes are
// painted without anything of the earlier Compare; from then on only this
// Compare's digests are painted, each as its file is done, and the verdict
// only beside both.
TEST_F(CompareTest, NothingOfAnEarlierComparePaintedWhileHashing) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  ASSERT_EQ(fmMain->Label1->Caption(), "Match!");
  fmMain->RichEdit1->SetText(MakeFile("message.txt", MessageDigestContent));
  QCoreApplication::processEvents();
  PaintWatcher Watcher;
  Watcher.Watch(fmMain->Panel8, "verdict band");
  Watcher.Watch(fmMain->RichEdit3->viewport(), "first digest");
  Watcher.Watch(fmMain->RichEdit4->viewport(), "second digest");

  ClickCompare();

  // Until the first digest of this Compare is painted, every paint shows
  // nothing of the earlier one, and all three places have been painted so.
  using Shown = PaintWatcher::Shown;
  const std::vector<Shown>& Seen = Watcher.Seen;
  const auto FirstDigestPainted = std::find_if(Seen.begin(), Seen.end(), [](const Shown& Paint) {
    return !Paint.FirstDigest.empty() || !Paint.SecondDigest.empty();
  });
  ASSERT_NE(FirstDigestPainted, Seen.end());
  for (auto Paint = FirstDigestPainted; Paint != Seen.end(); ++Paint) {
    EXPECT_TRUE(Paint->FirstDigest.empty() || Paint->FirstDigest == MessageDigestDigest);
    EXPECT_TRUE(Paint->SecondDigest.empty() || Paint->SecondDigest == AbcDigest);
    EXPECT_TRUE(!Paint->VerdictShown ||
                (Paint->FirstDigest == MessageDigestDigest && Paint->SecondDigest == AbcDigest))
        << testing::PrintToString(*Paint);
  }
  std::set<std::string> PaintedBlank;
  for (auto Paint = Seen.begin(); Paint != FirstDigestPainted; ++Paint) {
    EXPECT_EQ(*Paint, (Shown{Paint->Painted, "", "", false}));
    PaintedBlank.insert(Paint->Painted);
  }
  EXPECT_EQ(PaintedBlank, (std::set<std::string>{"verdict band", "first digest", "second digest"}));
  EXPECT_EQ(fmMain->Label1->Caption(), "No Match!");
}

} // namespace
