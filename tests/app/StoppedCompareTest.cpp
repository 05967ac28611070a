// What a Compare had already sent when it was stopped shows nowhere, neither
// after Esc nor in the boxes of the next Compare; and a click on "Compare"
// during one leaves it running as it was, with the busy pointer gone at its
// end.
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

namespace {

class StoppedCompareTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    for (TRichEdit* Box : {fmMain->RichEdit3, fmMain->RichEdit4}) {
      QObject::connect(Box, &TRichEdit::textChanged, [this, Box] { Held.insert(Unwrapped(*Box)); });
    }
  }

  // In memory where the machine allows it: both files are read at once and
  // in no time, so that a Compare has sent all it has to say before the
  // window takes any of it, as the fastest disk would have it.
  std::string InMemory(const std::string& Name, const std::string& Content) {
    if (!Memory.isValid()) {
      return MakeFile(Name, Content);
    }
    const std::string Path = Memory.filePath(QString::fromStdString(Name)).toStdString();
    std::ofstream(Path, std::ios::binary) << Content;
    return Path;
  }

  // Clicks "Compare" and lets its reads end while the window takes no event,
  // so that everything they report waits in the window's queue.
  void CompareWithoutTakingItsEvents(const std::string& First, const std::string& Second) {
    fmMain->RichEdit1->SetText(First);
    fmMain->RichEdit2->SetText(Second);
    QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(fmMain->Comparing());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  static bool VerdictShown() { return fmMain->Label1->isVisible() || fmMain->Label2->isVisible(); }

  // Every text either digest box has held since SetUp.
  std::set<std::string> Held;

private:
  QTemporaryDir Memory{QStringLiteral("/dev/shm/velisto-test-XXXXXX")};
};

TEST_F(StoppedCompareTest, NothingOfItShowsAfterEsc) {
  CompareWithoutTakingItsEvents(InMemory("abc.txt", AbcContent),
                                InMemory("message.txt", MessageDigestContent));

  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Escape);
  ASSERT_FALSE(fmMain->Comparing());
  QTest::qWait(100);

  EXPECT_EQ(Held, std::set<std::string>{""});
  EXPECT_FALSE(VerdictShown());
  EXPECT_FALSE(fmMain->Comparing());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StoppedCompareTest, NothingOfItReachesTheNextCompare) {
  CompareWithoutTakingItsEvents(InMemory("abc.txt", AbcContent),
                                InMemory("message.txt", MessageDigestContent));
  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Escape);
  const std::string Message = InMemory("message copy.txt", MessageDigestContent);
  fmMain->RichEdit1->SetText(Message);
  fmMain->RichEdit2->SetText(Message);

  ClickCompare();

  EXPECT_EQ(Held, (std::set<std::string>{"", MessageDigestDigest}));
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), MessageDigestDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), MessageDigestDigest);
  EXPECT_EQ(fmMain->Label1->Caption().toStdString(), "Match!");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StoppedCompareTest, ASecondClickNeitherRestartsItNorLeavesTheBusyPointer) {
  const std::string Endless = InMemory("endless", "");
  std::filesystem::resize_file(Endless, std::uintmax_t{1} << 36);
  fmMain->RichEdit1->SetText(InMemory("abc.txt", AbcContent));
  fmMain->RichEdit2->SetText(Endless);
  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  QDeadlineTimer Deadline(std::chrono::minutes(1));
  while (!Unwrapped(*fmMain->RichEdit4).starts_with("Reading\u2026 ") && !Deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ASSERT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);

  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);

  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest) << "the Compare started again";
  EXPECT_TRUE(Unwrapped(*fmMain->RichEdit4).starts_with("Reading\u2026 "));
  ASSERT_TRUE(fmMain->Comparing());
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Escape);

  EXPECT_FALSE(fmMain->Comparing());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer outlives the Compare";
  EXPECT_TRUE(DialogsShown.empty());
}

} // namespace
