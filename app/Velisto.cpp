// The program: the application object, the one window, and the event loop
// until "Exit" or the window's closing ends it.
#include "Application.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  TApplication Program(argc, argv);
  Application->Initialize();
  Application->CreateForm(fmMain);
  Application->Run();
  return 0;
}
