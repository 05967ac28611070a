#include "Application.h"

#include "ErrorBox.h"
#include "Form.h"

#include <QApplication>
#include <QDialog>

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

} // namespace

TApplication::TApplication(int& argc, char** argv) : ArgumentCount(argc), Arguments(argv) {
  Application = this;
}

TApplication::~TApplication() {
  for (const QPointer<TForm>& Form : Forms) {
    delete Form.data();
  }
  Toolkit.reset();
  Application = nullptr;
}

void TApplication::Initialize() {
  if (Toolkit) {
    return;
  }
  Toolkit = std::make_unique<TQtApplication>(ArgumentCount, Arguments);
  // The main form alone decides when the program ends, whatever else is open.
  Toolkit->setQuitOnLastWindowClosed(false);
  // The languages the user asked for, from the environment as Qt reads it.
  ToolkitTexts.Load(QLocale());
  TitleText = DefaultTitle(QCoreApplication::applicationFilePath());
}

void TApplication::AddForm(TForm* Form) {
  Forms.emplace_back(Form);
  if (!Main) {
    Main = Form;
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
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    ShowException(E.what());
  } catch (...) {
    ShowException("Unknown error");
  }
}

int TApplication::RunModal(QDialog& Dialog) {
  return ModalRunner ? ModalRunner(Dialog) : Dialog.exec();
}

void TApplication::ShowException(const std::string& Message) {
  ShowErrorBox(TitleText, QString::fromStdString(MessageWithFullStop(Message)));
}
