// A Compare that lasts: the window goes on taking events meanwhile, shows how
// far the read is in the digest box, muted, until the digest replaces it;
// Esc stops it with nothing left on screen; presses during it do nothing.
#include "WindowFixture.h"

#include "StreamDigest.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

#include <chrono>
#include <filesystem>

namespace {

class LongCompareTest : public WindowFixture {
protected:
  // A file of holes: read at the engine's speed, with no disk under it.
  std::string Sparse(const std::string& Name, std::uintmax_t Size) {
    const std::string Path = MakeFile(Name, "");
    std::filesystem::resize_file(Path, Size);
    return Path;
  }

  // Clicks "Compare" and returns at once, the files still being read.
  void StartCompare(const std::string& First, const std::string& Second) {
    fmMain->RichEdit1->SetText(First);
    fmMain->RichEdit2->SetText(Second);
    QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(fmMain->Comparing());
  }

  static bool ShowsProgress(const TRichEdit& Box) {
    return Unwrapped(Box).starts_with("Reading\u2026 ");
  }

  static QTextCharFormat FormatOf(const TRichEdit& Box) {
    QTextCursor At(Box.document());
    At.movePosition(QTextCursor::NextCharacter);
    return At.charFormat();
  }

  // Once a Compare is stopped it reports nothing more, but what it reported
  // before may still wait in the window's queue: this runs the window's
  // events until a call queued behind all of it has run.
  static void DeliverWhatTheStoppedCompareQueued() {
    bool Delivered = false;
    const auto Deliver = [&Delivered] { Delivered = true; };
    QMetaObject::invokeMethod(fmMain, Deliver, Qt::QueuedConnection);
    ASSERT_TRUE(EventsUntil([&Delivered] { return Delivered; }))
        << "what the stopped Compare queued for the window is not delivered after a minute";
  }

  static constexpr std::uintmax_t Endless = std::uintmax_t{1} << 36;
};

TEST_F(LongCompareTest, ProgressShowsMutedThenTheDigestPlain) {
  const std::string Large = Sparse("large", std::uintmax_t{1} << 30);
  StartCompare(Large, MakeFile("abc.txt", AbcContent));
  ASSERT_TRUE(EventsUntil([] { return ShowsProgress(*fmMain->RichEdit3); }));
  const std::string Progress = Unwrapped(*fmMain->RichEdit3);
  // How far, and how to stop it.
  EXPECT_TRUE(Progress.ends_with(" % \u2013 Esc stops")) << Progress;
  EXPECT_TRUE(FormatOf(*fmMain->RichEdit3).fontItalic());
  EXPECT_NE(FormatOf(*fmMain->RichEdit3).foreground().color(),
            fmMain->RichEdit3->palette().color(QPalette::Text));
  EXPECT_FALSE(fmMain->Label1->isVisible());

  WaitForTheCompareToEnd();
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), FileDigestText(Large, ReadSharedForReading));
  EXPECT_FALSE(FormatOf(*fmMain->RichEdit3).fontItalic());
  EXPECT_EQ(FormatOf(*fmMain->RichEdit3).foreground(), FormatOf(*fmMain->RichEdit4).foreground())
      << "the first digest is not drawn as the other";
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "No Match!");
}

TEST_F(LongCompareTest, EscStopsWithNothingLeftOnScreen) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  StartCompare(Abc, Sparse("endless", Endless));
  ASSERT_TRUE(EventsUntil([] { return ShowsProgress(*fmMain->RichEdit4); }));
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);

  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Escape);

  EXPECT_FALSE(fmMain->Comparing());
  DeliverWhatTheStoppedCompareQueued();
  for (const TRichEdit* Box : {fmMain->RichEdit3, fmMain->RichEdit4}) {
    EXPECT_EQ(Box->Text(), "");
  }
  EXPECT_FALSE(fmMain->Label1->isVisible());
  EXPECT_FALSE(fmMain->Label2->isVisible());
  EXPECT_TRUE(ErrorsShown.empty());

  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
}

TEST_F(LongCompareTest, PressesDuringACompareDoNothingThenOrLater) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  StartCompare(Sparse("endless", Endless), Abc);
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);
  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::RightButton);
  ASSERT_TRUE(EventsUntil([] { return ShowsProgress(*fmMain->RichEdit3); }));
  fmMain->StopCompare();
  DeliverWhatTheStoppedCompareQueued();
  EXPECT_TRUE(DialogsShown.empty());
  EXPECT_FALSE(fmMain->Comparing());
  EXPECT_FALSE(fmMain->Label1->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer outlives the Compare";
}

} // namespace
