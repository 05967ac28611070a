// The application object: its default title, the error box's text, the
// guard that keeps every exception out of the event loop, and Exit.
#include "WindowFixture.h"

#include "Application.h"
#include "ErrorBox.h"
#include "Form.h"
#include "RichEdit.h"
#include "SpeedButton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TitleCase {
  QString ProgramFile;
  QString Title;
};

class DefaultTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(DefaultTitleTest, ComesFromTheProgramFileName) {
  EXPECT_EQ(DefaultTitle(GetParam().ProgramFile), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(Names, DefaultTitleTest,
                         testing::Values(TitleCase{"/usr/bin/velisto", "Velisto"},
                                         TitleCase{"velisto", "Velisto"},
                                         TitleCase{"/opt/x.y/VELISTO.EXE", "Velisto"},
                                         TitleCase{"/opt/tool.v2.bin", "Tool"},
                                         TitleCase{"/opt/.hidden", ""}));

struct FullStopCase {
  std::string Message;
  std::string Shown;
};

class FullStopTest : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, IsAddedAfterCharactersAboveTheFullStop) {
  EXPECT_EQ(MessageWithFullStop(GetParam().Message), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopTest,
    testing::Values(FullStopCase{"Access denied", "Access denied."}, FullStopCase{"Done.", "Done."},
                    FullStopCase{"Trailing blank ", "Trailing blank "},
                    FullStopCase{"Dash-", "Dash-"}, FullStopCase{"Slash/", "Slash/."},
                    FullStopCase{"Digit 0", "Digit 0."}, FullStopCase{"Quote\"", "Quote\""},
                    FullStopCase{"Umlaut \xC3\xBC", "Umlaut \xC3\xBC."}, FullStopCase{"", ""}));

// The window tests of this file, under its name.
using ApplicationTest = WindowFixture;

TEST_F(ApplicationTest, ErrorTitleIsTheProgramName) {
  ASSERT_EQ(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), "app_tests");
  EXPECT_EQ(Application->Title(), "App_tests");
}

struct GuardCase {
  const char* Name;
  std::function<void()> Throw;
  QString Shown;
};

class EventGuardTest : public WindowFixture, public testing::WithParamInterface<GuardCase> {};

TEST_P(EventGuardTest, HandlerErrorIsShownAndTheWindowGoesOn) {
  int Clicks = 0;
  QObject::disconnect(fmMain->SpeedButton1, &TSpeedButton::Click, nullptr, nullptr);
  QObject::connect(fmMain->SpeedButton1, &TSpeedButton::Click, fmMain, [&](QObject*) {
    if (++Clicks == 1) {
      GetParam().Throw();
    }
  });

  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);

  EXPECT_EQ(Clicks, 2);
  ASSERT_EQ(ErrorsShown.size(), 1u);
  EXPECT_EQ(ErrorsShown[0].Caption, ExpectedErrorCaption());
  EXPECT_EQ(ErrorsShown[0].Text, GetParam().Shown);
  EXPECT_EQ(ErrorsShown[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(ErrorsShown[0].Buttons, QMessageBox::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, EventGuardTest,
    testing::Values(
        GuardCase{"StandardException", [] { throw std::runtime_error("Disk gone"); }, "Disk gone."},
        GuardCase{"EndsInFullStop", [] { throw std::logic_error("Stopped."); }, "Stopped."},
        GuardCase{"OtherException", [] { throw 42; }, "Unknown error."}),
    [](const testing::TestParamInfo<GuardCase>& Info) { return Info.param.Name; });

// The controls run their handlers through the form they stand on, which is
// how the window's reach the application object's guard: an error that
// leaves one would otherwise unwind through Qt's own code first.
TEST(FormTest, ControlsRunTheirHandlersThroughTheirForm) {
  TForm Form;
  std::vector<std::string> Ran;
  Form.SetHandlerRunner([&](const std::function<void()>& Handler) {
    Ran.emplace_back("form:");
    Handler();
  });
  auto* Button = new TSpeedButton(&Form);
  auto* Box = new TRichEdit(&Form);
  Button->setGeometry(0, 0, 100, 30);
  Box->setGeometry(0, 40, 100, 30);
  QObject::connect(Button, &TSpeedButton::Click, [&](QObject*) { Ran.emplace_back("click"); });
  QObject::connect(Box, &TRichEdit::MouseDown,
                   [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                     Ran.emplace_back("press");
                   });
  QObject::connect(Box, &TRichEdit::KeyDown,
                   [&](QObject*, int, Qt::KeyboardModifiers) { Ran.emplace_back("key"); });

  QTest::mouseClick(Button, Qt::LeftButton);
  QTest::mouseClick(Box->viewport(), Qt::LeftButton);
  QTest::keyClick(Box, Qt::Key_A);

  EXPECT_EQ(Ran, (std::vector<std::string>{"form:", "click", "form:", "press", "form:", "key"}));
}

// An object whose event handling throws outside any control's handler.
class ThrowingObject : public QObject {
public:
  bool event(QEvent* Event) override {
    if (Event->type() == QEvent::User) {
      throw std::runtime_error("Thrown while delivering an event");
    }
    return QObject::event(Event);
  }
};

TEST_F(ApplicationTest, ErrorWhileDeliveringAnEventIsShownToo) {
  ThrowingObject Receiver;
  QCoreApplication::postEvent(&Receiver, new QEvent(QEvent::User));
  QCoreApplication::sendPostedEvents(&Receiver);

  ASSERT_EQ(ErrorsShown.size(), 1u);
  EXPECT_EQ(ErrorsShown[0].Text, "Thrown while delivering an event.");
}

// Run alone (see CMakeLists.txt): once ended, the event loop stays ended.
TEST_F(ApplicationTest, ExitEndsTheEventLoop) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  ASSERT_TRUE(fmMain->Label1->isVisible());
  ASSERT_EQ(Application->MainForm(), fmMain);
  ASSERT_FALSE(Application->Terminated());

  QTimer::singleShot(0, [] { QTest::mouseClick(fmMain->SpeedButton2, Qt::LeftButton); });
  Application->Run();

  EXPECT_TRUE(Application->Terminated());
}

} // namespace

// Run alone (see CMakeLists.txt): the window's closing, by the window
// manager or its keys, ends the program as Exit does. Should it not, the
// loop is ended after a while all the same, and the test fails instead of
// hanging.
TEST_F(WindowFixture, ClosingTheWindowEndsTheEventLoop) {
  ASSERT_EQ(Application->MainForm(), fmMain);
  ASSERT_FALSE(Application->Terminated());
  QTimer GiveUp;
  GiveUp.setSingleShot(true);
  QObject::connect(&GiveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  GiveUp.start(10000);

  QTimer::singleShot(0, [] { fmMain->close(); });
  Application->Run();

  EXPECT_TRUE(Application->Terminated());
}
