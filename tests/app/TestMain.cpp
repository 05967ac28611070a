// One application object for all the window tests, started as the program
// starts it.
#include "Application.h"
#include "StartUp.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Qt reads the language from the environment: the session's own must not
  // change what the tests see. Qt's texts are English unless a run asks for
  // another language.
  const QByteArray Language = qgetenv("VELISTO_TEST_LANG");
  qputenv("LANG", Language.isEmpty() ? QByteArray("C.UTF-8") : Language);
  for (const char* Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
    qunsetenv(Name);
  }
  testing::InitGoogleTest(&argc, argv);
  // ctest lists the cases with no screen to show a window on.
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  // The start-up points the temporary folder at one where nothing can be
  // made; the tests make their files in the real one.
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
