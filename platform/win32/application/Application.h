// The application object: it starts COM and the common controls, creates
// the windows, runs the message loop until told to terminate, and is where
// every error that leaves an event handler ends up: shown in a message box
// captioned with the program's title, after which the program goes on with
// the next message.
#pragma once

#include "ModalRunner.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TForm;

class TApplication {
public:
  // The arguments are the toolkit's on other systems; Windows needs none.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  // The first form created becomes the main form; its closing ends the
  // message loop, as Terminate does.
  template <class TFormClass> void CreateForm(TFormClass*& Reference) {
    Reference = new TFormClass();
    AdoptForm(Reference);
  }

  void Run();
  void Terminate();
  bool Terminated() const { return IsTerminated; }

  // The program file's name without its folder and from the first full stop
  // on, with every character after the first in lower case.
  const std::string& Title() const { return TitleText; }
  TForm* MainForm() const { return Main; }

  void HandleEvent(const std::function<void()>& Handler);
  void HandleException(const std::exception_ptr& Error);
  void ShowException(const std::string& Message);

  // Runs a modal dialog or box and returns whether it was accepted.
  bool RunModal(const std::function<bool()>& Show);
  TModalRunner DialogRunner() {
    return [this](const std::function<bool()>& Show) { return RunModal(Show); };
  }

private:
  void AdoptForm(TForm* Form);

  std::string TitleText;
  TForm* Main = nullptr;
  std::vector<TForm*> Forms;
  bool IsTerminated = false;
  bool ComStarted = false;
};

extern TApplication* Application;
