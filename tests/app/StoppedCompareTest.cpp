// What a Compare had already sent when it was stopped shows nowhere, neither
// after Esc nor in the boxes of the next Compare; and a click on "Compare"
// during one leaves it running as it was, with the busy pointer gone at its
// end.
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QCursor>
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
  // so that everything they report waits in the window's queue. The reading
  // threads end once they have handed on all they had to say.
  void CompareWithoutTakingItsEvents(const std::string& First, const std::string& Second) {
    fmMain->RichEdit1->SetText(First);
    fmMain->RichEdit2->SetText(Second);
    const std::ptrdiff_t Before = ThreadCount();
    QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(fmMain->Comparing());
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ThreadCount() > Before && std::chrono::steady_clock::now() < Deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(ThreadCount(), Before) << "the reading threads have not ended after a minute";
    fmMain->installEventFilter(&Queued);
  }

  // Hands the window what the Compare queued for it.
  static void TakeItsEvents() { QCoreApplication::sendPostedEvents(fmMain, QEvent::MetaCall); }

  // The threads of this process, as Linux lists them.
  static std::ptrdiff_t ThreadCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  }

  static bool VerdictShown() { return fmMain->Label1->isVisible() || fmMain->Label2->isVisible(); }

  // Every text either digest box has held since SetUp.
  std::set<std::string> Held;
  // Counts the calls queued for the window that reach it.
  class TQueuedCalls : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* Event) override {
      Count += Event->type() == QEvent::MetaCall;
      return false;
    }
    int Count = 0;
  } Queued;

private:
  QTemporaryDir Memory{QStringLiteral("/dev/shm/velisto-test-XXXXXX")};
};

TEST_F(StoppedCompareTest, NothingOfItShowsAfterEsc) {
  CompareWithoutTakingItsEvents(InMemory("abc.txt", AbcContent),
                                InMemory("message.txt", MessageDigestContent));

  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Escape);
  ASSERT_FALSE(fmMain->Comparing());
  TakeItsEvents();

  // Both digests and the verdict, at least.
  EXPECT_GE(Queued.Count, 3) << "the Compare had queued nothing for the window";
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

  // What the stopped Compare left queued, then what this one sends: both
  // digests and the verdict of each, at least.
  EXPECT_GE(Queued.Count, 6) << "the stopped Compare had queued nothing for the window";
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
  EventsUntil([] { return Unwrapped(*fmMain->RichEdit4).starts_with("Reading\u2026 "); });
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
