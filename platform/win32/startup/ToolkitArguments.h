// The command line the application object starts with: the program's name
// alone, whatever the program was given.
#pragma once

#include <string>

class TToolkitArguments {
public:
  explicit TToolkitArguments(const char* ProgramName)
      : Name(ProgramName ? ProgramName : ""), Values_{Name.data(), nullptr} {}
  TToolkitArguments(const TToolkitArguments&) = delete;
  TToolkitArguments& operator=(const TToolkitArguments&) = delete;

  int& Count() { return ArgumentCount; }
  char** Values() { return Values_; }

private:
  std::string Name;
  char* Values_[2];
  int ArgumentCount = 1;
};
