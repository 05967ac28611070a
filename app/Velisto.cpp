// The program: the application object, the one window, and the event loop
// until "Exit" or the window's closing ends it. Its command line is not
// passed on: the toolkit starts with the program's name alone.
#include "Application.h"
#include "StartUp.h"
#include "TerminationSignals.h"
#include "Unit1.h"

int main(int, char** argv) {
  TToolkitArguments Arguments = PrepareStartUp(argv[0]);
  TApplication Program(Arguments.Count(), Arguments.Values());
  Application->Initialize();
  EndOnTerminationSignals();
  Application->CreateForm(fmMain);
  Application->Run();
  return 0;
}
