// The application object: it starts the toolkit, creates the windows, runs
// the event loop until told to terminate, and is where every error that
// leaves an event handler ends up: shown in the standard error box, after
// which the program goes on with the next event. It knows its windows only
// as widgets, and the controls do not know it: the program hands them its
// HandleEvent and its RunModal (app/Unit1Definition.cpp). What Qt itself
// draws over a form (a box's menu) it gives the direction of the language Qt
// speaks, as its dialogs have.
#pragma once

#include "ModalRunner.h"
#include "ToolkitLanguage.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QDialog;
class QObject;

class TApplication {
public:
  // argc must outlive the application object, as the toolkit keeps it.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Starts the toolkit, speaking the user's language where Qt has a
  // translation for it.
  void Initialize();

  // The first form created becomes the main form; its closing ends the
  // event loop, as Terminate does.
  template <class TFormClass> void CreateForm(TFormClass*& Reference) {
    Reference = new TFormClass();
    AddForm(Reference);
  }

  // Shows the main form and runs the event loop until Terminate.
  void Run();
  // Ends the event loop once the current event is finished.
  void Terminate();
  bool Terminated() const { return IsTerminated; }

  // The program file's name, as DefaultTitle makes it.
  const QString& Title() const { return TitleText; }
  QWidget* MainForm() const { return Main; }
  // The language of what Qt itself draws.
  TToolkitLanguage& Language() { return ToolkitTexts; }

  // Runs one event handler; an exception leaving it is shown, not passed on.
  void HandleEvent(const std::function<void()>& Handler);
  void HandleException(const std::exception_ptr& Error);
  void ShowException(const std::string& Message);

  // Runs a modal dialog or box (the open-file dialog, the error box) and
  // returns how it was closed. Tests give the application a runner of their
  // own, which answers what would be shown without a modal loop; without one
  // it is Qt's own.
  int RunModal(QDialog& Dialog);
  void SetModalRunner(TModalRunner Runner) { ModalRunner = std::move(Runner); }
  // RunModal, for a dialog object to run its dialog with.
  TModalRunner DialogRunner() {
    return [this](QDialog& Dialog) { return RunModal(Dialog); };
  }

private:
  void AddForm(QWidget* Form);

  int& ArgumentCount;
  char** Arguments;
  std::unique_ptr<QApplication> Toolkit;
  TToolkitLanguage ToolkitTexts;
  QString TitleText;
  QPointer<QWidget> Main;
  std::vector<QPointer<QWidget>> Forms;
  // Watches the main form for its closing.
  std::unique_ptr<QObject> MainFormClosing;
  bool IsTerminated = false;
  TModalRunner ModalRunner;
};

// The one application object, set while it exists.
extern TApplication* Application;
