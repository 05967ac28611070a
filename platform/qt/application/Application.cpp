#include "Application.h"

#include "ErrorBox.h"
#include "ErrorMessage.h"
#include "Form.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

TApplication* Application = nullptr;

namespace {

// Event handlers run under TApplication::HandleEvent; this is the backstop
// for anything else that throws while an event is delivered, so no exception
// crosses the event loop.
class TQtApplication : public QApplication {
public:
  TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* Receiver, QEvent* Event) override {
    try {
      return QApplication::notify(Receiver, Event);
    } catch (...) {
      Application->HandleException(std::current_exception());
      return false;
    }
  }
};

// The forms accept every close, so the main form's close event is its
// closing.
class TClosingWatch : public QObject {
public:
  explicit TClosingWatch(std::function<void()> Closed) : Closed(std::move(Closed)) {}

  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Close) {
      Closed();
    }
    return false;
  }

private:
  std::function<void()> Closed;
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : ArgumentCount(argc), Arguments(argv) {
  Application = this;
}

TApplication::~TApplication() {
  for (const QPointer<QWidget>& Form : Forms) {
    delete Form.data();
  }
  Toolkit.reset();
  Application = nullptr;
}

void TApplication::Initialize() {
  if (Toolkit) {
    return;
  }
  // What Wayland names the program by, so that docks find its desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.velisto"));
  Toolkit = std::make_unique<TQtApplication>(ArgumentCount, Arguments);
  // The main form alone decides when the program ends, whatever else is open.
  Toolkit->setQuitOnLastWindowClosed(false);
  // The languages the user asked for, from the environment as Qt reads it.
  ToolkitTexts.Load(QLocale());
  TitleText = DefaultTitle(QCoreApplication::applicationFilePath());
}

void TApplication::AddForm(QWidget* Form) {
  if (auto* Window = dynamic_cast<TForm*>(Form)) {
    Window->SetToolkitDirection([this] { return ToolkitTexts.Direction(); });
  }
  Forms.emplace_back(Form);
  if (!Main) {
    Main = Form;
    MainFormClosing = std::make_unique<TClosingWatch>([this] { Terminate(); });
    Form->installEventFilter(MainFormClosing.get());
  }
}

void TApplication::Run() {
  if (IsTerminated) {
    return;
  }
  if (Main) {
    Main->show();
  }
  Toolkit->exec();
}

void TApplication::Terminate() {
  IsTerminated = true;
  QCoreApplication::exit(0);
}

void TApplication::HandleEvent(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::HandleException(const std::exception_ptr& Error) {
  ShowException(MessageOf(Error));
}

int TApplication::RunModal(QDialog& Dialog) {
  // A dialog is Qt's drawing but for its title (the file dialog, the error
  // box): it reads in the direction of the user's language, where the window
  // keeps its own.
  Dialog.setLayoutDirection(ToolkitTexts.Direction());
  return ModalRunner ? ModalRunner(Dialog) : Dialog.exec();
}

void TApplication::ShowException(const std::string& Message) {
  ShowErrorBox(TitleText, QString::fromStdString(MessageWithFullStop(Message)));
}
