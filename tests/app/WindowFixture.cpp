/*
 * Shows the real main window for each test and takes the user's place at its modal dialogs. SetUp
 * installs a runner that records each error box and file dialog and answers it at once, then
 * creates the window; TearDown undoes this in reverse. In between, tests fill the boxes, click
 * Compare and run the event loop until it ends, then check the window and the recorded dialogs.
 * The window and the runner belong to the whole process, so each test must leave neither behind.
 */
#include "WindowFixture.h"

#include "Application.h"

#include <QFileDialog>
#include <QTest>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>

#include <chrono>
#include <fstream>

namespace {

// Sent straight to the splitter, as the toolkit does while a button is held.
void SendSplitterMouse(TSplitter& Splitter, QEvent::Type Type, int Dx, Qt::MouseButtons Held) {
  // Local to the splitter as it stands at that moment: a Dx of -150 gives x = -149, outside the
  // control, which still gets the event because it is sent to it directly.
  const QPoint At(1 + Dx, Splitter.height() / 2);
  QMouseEvent Event(Type, At, Splitter.mapToGlobal(At),
                    Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held,
                    Qt::NoModifier);
  QApplication::sendEvent(&Splitter, &Event);
}

} // namespace

void WindowFixture::SetUp() {
  ASSERT_TRUE(Folder.isValid());
  AnswerFileDialog = [this](QFileDialog& Dialog) {
    // Recorded before any answer is applied, so StartName is what the dialog opened with, or empty
    // if it had nothing selected.
    DialogsShown.push_back({Dialog.windowTitle(), Dialog.selectedFiles().value(0)});
    // Fails and cancels rather than leaving the run waiting for a user.
    if (DialogAnswers.empty()) {
      ADD_FAILURE() << "the open-file dialog ran with no answer queued";
      return false;
    }
    const std::optional<std::string> Answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    if (Answer) {
      // Shown from the test's folder, as a user would have reached it: a name
      // whose folder the dialog cannot find (as one not valid UTF-8) it would
      // take as relative to the folder it shows, the one it started in.
      Dialog.setDirectory(Folder.path());
      Dialog.selectFile(QString::fromStdString(*Answer));
    }
    return Answer.has_value();
  };
  // Error boxes are noted and closed with Ok, file dialogs go to AnswerFileDialog, and anything
  // else runs for real.
  Application->SetModalRunner([this](QDialog& Shown) -> int {
    if (auto* Box = qobject_cast<QMessageBox*>(&Shown)) {
      ErrorsShown.push_back({Box->windowTitle(), Box->text(), Box->icon(), Box->standardButtons()});
      return QMessageBox::Ok;
    }
    auto* Dialog = qobject_cast<QFileDialog*>(&Shown);
    if (Dialog && AnswerFileDialog) {
      return AnswerFileDialog(*Dialog) ? QDialog::Accepted : QDialog::Rejected;
    }
    return Shown.exec();
  });

  Application->CreateForm(fmMain);
  fmMain->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMain));
}

// GoogleTest calls this even after a fatal failure in SetUp, when there may be no window yet.
void WindowFixture::TearDown() {
  // A test that failed half-way may leave its Compare running: its busy
  // pointer goes with it, and nothing of it is left for what runs next.
  if (fmMain != nullptr) {
    fmMain->StopCompare();
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a busy pointer left pushed";
  // Override cursors form a stack shared by the application, so all of them are popped lest one
  // left here fail the next test too.
  while (QGuiApplication::overrideCursor() != nullptr) {
    QGuiApplication::restoreOverrideCursor();
  }
  delete fmMain;
  fmMain = nullptr;
  // The runner holds a pointer to this fixture, which is destroyed after the test.
  Application->SetModalRunner(nullptr);
  EXPECT_TRUE(DialogAnswers.empty()) << "answers left for dialogs that never ran";
}

void WindowFixture::AnswerDialog(std::vector<std::optional<std::string>> Answers) {
  // Replaces whatever answers were still queued.
  DialogAnswers.assign(Answers.begin(), Answers.end());
}

std::string WindowFixture::PathOf(const std::string& Name) const {
  return Folder.filePath(QString::fromStdString(Name)).toStdString();
}

std::string WindowFixture::MakeFile(const std::string& Name, const std::string& Content) const {
  const std::string Path = PathOf(Name);
  // The temporary stream is closed at the end of this statement, so the content is on file before
  // the path is returned. A subfolder in Name must exist already.
  std::ofstream(Path, std::ios::binary) << Content;
  return Path;
}

void WindowFixture::ClickCompare() {
  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  WaitForTheCompareToEnd();
}

bool WindowFixture::EventsUntil(const std::function<bool()>& Done) {
  QDeadlineTimer Deadline(std::chrono::minutes(1));
  while (!Done() && !Deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  // Asked once more, so a condition met in the last round counts even if the minute has run out.
  return Done();
}

void WindowFixture::WaitForTheCompareToEnd() {
  // A fatal failure returns from this function only; the calling test goes on with its next line.
  ASSERT_TRUE(EventsUntil([] { return !fmMain->Comparing(); }))
      << "the Compare has not ended after a minute";
}

void WindowFixture::ExpectTheOneFailure(const std::string& Text) const {
  // Fatal, because the lines below read the first entry.
  ASSERT_EQ(ErrorsShown.size(), 1u);
  EXPECT_EQ(ErrorsShown[0].Caption, ExpectedErrorCaption());
  EXPECT_EQ(ErrorsShown[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(ErrorsShown[0].Buttons, QMessageBox::Ok);
  EXPECT_EQ(ErrorsShown[0].Text.toStdString(), Text);
  EXPECT_FALSE(fmMain->Label1->isVisible());
  EXPECT_FALSE(fmMain->Label2->isVisible());
}

void WindowFixture::ExpectItStillCompares(const std::string& File) {
  fmMain->RichEdit1->SetText(File);
  fmMain->RichEdit2->SetText(File);
  ClickCompare();
  // Errors are counted over the whole test: the one from the earlier failure is still there, and a
  // second would make it 2.
  EXPECT_EQ(ErrorsShown.size(), 1u);
  EXPECT_EQ(fmMain->Label2->Caption(), "Match!");
  EXPECT_TRUE(fmMain->Label2->isVisible());
}

void WindowFixture::PressSplitter(TSplitter& Splitter) {
  SendSplitterMouse(Splitter, QEvent::MouseButtonPress, 0, Qt::LeftButton);
}

void WindowFixture::MoveSplitter(TSplitter& Splitter, int Dx) {
  SendSplitterMouse(Splitter, QEvent::MouseMove, Dx, Qt::LeftButton);
}

void WindowFixture::ReleaseSplitter(TSplitter& Splitter, int Dx) {
  // Qt reports the buttons still held after the event, so a release carries none.
  SendSplitterMouse(Splitter, QEvent::MouseButtonRelease, Dx, Qt::NoButton);
}

void WindowFixture::DragSplitter(TSplitter& Splitter, int Dx) {
  PressSplitter(Splitter);
  MoveSplitter(Splitter, Dx);
  ReleaseSplitter(Splitter, Dx);
}

QColor FillOf(const QWidget& Control) {
  // Asks for the role the control itself uses, since controls may paint their background from
  // different palette roles.
  return Control.palette().color(Control.backgroundRole());
}

QString ExpectedErrorCaption() {
  return QStringLiteral("App_tests");
}

std::string Unwrapped(const TRichEdit& Box) {
  return Box.toPlainText().toStdString();
}
