// The command line Qt is started with. The program takes no arguments, and
// Qt would act on its own options among them (-geometry, -reverse,
// -qwindowtitle, -platform ...): it gets the program's name alone, and the
// display platform the session calls for.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TToolkitArguments {
public:
  TToolkitArguments(const char* ProgramName, const std::optional<std::string>& Platform);
  TToolkitArguments(const TToolkitArguments&) = delete;
  TToolkitArguments& operator=(const TToolkitArguments&) = delete;

  // As Qt takes them, argv-style and null-terminated; they live as long as
  // this object, and Qt may take some out.
  int& Count() { return ArgumentCount; }
  char** Values() { return Pointers.data(); }

private:
  std::vector<std::string> Texts;
  std::vector<char*> Pointers;
  int ArgumentCount = 0;
};
