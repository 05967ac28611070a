// One application object for all the window tests, started as the program
// starts it.
#include "Application.h"
#include "StartUp.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // ctest lists the cases with no screen to show a window on.
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  // Without a runtime folder the start-up points the temporary folder at one
  // where nothing can be made; the tests make their files in the real one.
  const bool HadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray TemporaryFolder = qgetenv("TMPDIR");
  TToolkitArguments Arguments = PrepareStartUp(argv[0]);
  TApplication Program(Arguments.Count(), Arguments.Values());
  Application->Initialize();
  if (HadTemporaryFolder) {
    qputenv("TMPDIR", TemporaryFolder);
  } else {
    qunsetenv("TMPDIR");
  }
  return RUN_ALL_TESTS();
}
