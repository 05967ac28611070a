// What the file stream refuses to open, as a table of cases: the cases every
// system shares (FileStreamTest.cpp) and those of each system's own
// (FileStreamPosixTest.cpp, FileStreamWindowsTest.cpp) run through one test.
#pragma once

#include "NamedPipe.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// What a case opens, and whatever must live while it is opened (the server
// of a named pipe).
struct TOpenTarget {
  std::string Name;
  std::shared_ptr<void> Held{};
  // A device of Windows', which the test does not look up either: that
  // would open it.
  bool Device = false;
};

struct OpenFailure {
  std::string Label;
  // Makes the thing to open, inside the folder where it is a file.
  std::function<TOpenTarget(const TempFolder&)> Make;
  std::uint16_t Mode;
  std::string Reason;
  // How the message names it, where not as it was given (Windows names a
  // device by its full name, NUL as \\.\NUL).
  std::string Shown{};
};

inline void PrintTo(const OpenFailure& Case, std::ostream* Out) {
  *Out << Case.Label;
}

class FileStreamOpenFailureTest : public testing::TestWithParam<OpenFailure> {
protected:
  TempFolder Folder;
};

// A pipe with a name, which no system's file stream may open.
inline TOpenTarget MakePipe(const TempFolder& Folder) {
  const auto Pipe = std::make_shared<TNamedPipe>(Folder.Path(), "fifo");
  return {Pipe->Path(), Pipe};
}

inline std::string OpenFailureLabel(const testing::TestParamInfo<OpenFailure>& Info) {
  return Info.param.Label;
}
