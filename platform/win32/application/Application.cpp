/*
 * Runs the program's windows and their message loop. Forms handed to AdoptForm are owned here, and
 * each gets a runner that sends its handlers through HandleEvent, so what a handler throws goes on
 * to HandleException and a message box. The first form adopted becomes the main one: Run shows it,
 * its closing calls Terminate, and message boxes are owned by it. Initialize sets the title those
 * boxes carry, so it belongs before Run.
 */
#include "Application.h"

#include "ErrorMessage.h"
#include "Form.h"
#include "WideText.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

// Set by the constructor and cleared last in the destructor; it does not own the object.
TApplication* Application = nullptr;

namespace {

std::string DefaultTitle() {
  std::wstring Path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    // A name that does not fit is cut and its length given as the buffer's size, so the buffer
    // doubles: 260, 520, 1040. A failed call gives 0 and ends in an empty title.
    if (Length < Path.size()) {
      Path.resize(Length);
      break;
    }
    Path.resize(Path.size() * 2);
  }
  // "C:\Tools\VELISTO.Beta.exe" becomes "VELISTO", then "Velisto". With no separator, npos + 1
  // wraps to 0 and the whole text is kept.
  std::wstring Name = Path.substr(Path.find_last_of(L"\\/") + 1);
  Name = Name.substr(0, Name.find(L'.'));
  if (Name.size() > 1) {
    CharLowerBuffW(Name.data() + 1, static_cast<DWORD>(Name.size() - 1));
  }
  if (!Name.empty()) {
    CharUpperBuffW(Name.data(), 1);
  }
  return Utf8FromWide(Name);
}

} // namespace

TApplication::TApplication(int&, char**) {
  Application = this;
}

TApplication::~TApplication() {
  for (TForm* Form : Forms) {
    delete Form;
  }
  if (ComStarted) {
    OleUninitialize();
  }
  Application = nullptr;
}

void TApplication::Initialize() {
  if (ComStarted) {
    return;
  }
  // The Open dialog and the screen reader's annotations are COM objects of
  // this thread's.
  ComStarted =
      SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&Controls);
  TitleText = DefaultTitle();
}

void TApplication::AdoptForm(TForm* Form) {
  Forms.push_back(Form);
  Form->SetHandlerRunner([this](const std::function<void()>& Handler) { HandleEvent(Handler); });
  if (!Main) {
    Main = Form;
    Form->OnClose = [this] { Terminate(); };
  }
}

void TApplication::Run() {
  if (IsTerminated) {
    return;
  }
  if (Main) {
    Main->Show();
  }
  MSG Message;
  // GetMessageW gives 0 for the quit message and -1 on an error; both end the loop.
  while (!IsTerminated && GetMessageW(&Message, nullptr, 0, 0) > 0) {
    if (TakeWindowKey(Message)) {
      continue;
    }
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
}

void TApplication::Terminate() {
  // The flag makes a later Run return at once; the quit message wakes a loop that is waiting in
  // GetMessageW.
  IsTerminated = true;
  PostQuitMessage(0);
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

// Windows' dialogs and boxes run their own modal loops; the one way they
// are run is kept here, as on the other toolkit, for what all of them share.
bool TApplication::RunModal(const std::function<bool()>& Show) {
  return Show();
}

void TApplication::ShowException(const std::string& Message) {
  // Without a main form the box has no owner.
  const HWND Owner = Main ? Main->Handle() : nullptr;
  RunModal([&] {
    MessageBoxW(Owner, WideOf(MessageWithFullStop(Message)).c_str(), WideOf(TitleText).c_str(),
                MB_OK | MB_ICONERROR);
    return true;
  });
}
