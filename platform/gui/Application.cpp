/*
 * Holds the program's life cycle: Initialize creates the toolkit, which must exist before any form
 * is made or Run is called, and the first form added becomes the main one. Exceptions caught by
 * HandleEvent pass through HandleException to ShowException, which shows them in the error box.
 */
#include "Application.h"

#include "ErrorBox.h"
#include "Form.h"
#include "QtApplication.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : ArgumentCount(argc), Arguments(argv) {
  Application = this;
}

// Forms go before the toolkit, since widgets may not outlive QApplication. A form already deleted
// elsewhere reads as null here.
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
  TitleText = DefaultTitle(QCoreApplication::applicationFilePath());
}

void TApplication::AddForm(TForm* Form) {
  Forms.emplace_back(Form);
  if (!Main) {
    Main = Form;
  }
}

void TApplication::Run() {
  // QCoreApplication::exit does nothing before the loop starts, so an earlier Terminate is
  // remembered by this flag.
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

void TApplication::ShowException(const std::string& Message) {
  ShowErrorBox(TitleText, QString::fromStdString(MessageWithFullStop(Message)));
}
