#include "TerminationSignals.h"

#include "Application.h"
#include "Form.h"

#include <windows.h>

namespace {

// Called on a thread of the system's: the end is posted to the main form,
// whose closing ends the program on its own thread.
BOOL WINAPI ConsoleEvent(DWORD) {
  if (Application && Application->MainForm()) {
    PostMessageW(Application->MainForm()->Handle(), WM_CLOSE, 0, 0);
    return TRUE;
  }
  return FALSE;
}

} // namespace

void EndOnTerminationSignals() {
  SetConsoleCtrlHandler(ConsoleEvent, TRUE);
}
