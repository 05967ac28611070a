/*
 * Runs the current test case a second time in a child process without root's rights, for tests
 * that root's access would make meaningless. The program is copied to a folder open to others,
 * started through setpriv with a filter for that one case, and waited for. Its exit status and
 * merged output come back to the test that asked, which passes, fails or is skipped accordingly.
 */
#include "Unprivileged.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

bool RunningAsRoot() {
  return geteuid() == 0;
}

std::optional<int> RunCurrentTestAsNobody(std::string& Output) {
  const QString Setpriv = QStandardPaths::findExecutable("setpriv");
  if (Setpriv.isEmpty() || !getpwnam("nobody") || !getgrnam("nogroup")) {
    return std::nullopt;
  }

  // A copy under the same name in a folder nobody can reach, wherever the
  // build folder is.
  QTemporaryDir Folder(QStringLiteral("/tmp/velisto-unprivileged-XXXXXX"));
  const QString Program = QCoreApplication::applicationFilePath();
  const QString Copy = Folder.filePath(QFileInfo(Program).fileName());
  const QFile::Permissions Open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                  QFile::ExeGroup;
  // QTemporaryDir makes its folder for the owner alone, so both the folder and the copy need
  // opening before nobody can start the program.
  if (!Folder.isValid() || !QFile::setPermissions(Folder.path(), Open) ||
      !QFile::copy(Program, Copy) || !QFile::setPermissions(Copy, Open)) {
    return std::nullopt;
  }

  const testing::TestInfo& Test = *testing::UnitTest::GetInstance()->current_test_info();
  // For a parameterised case both names carry their parts after the slash, as in
  // Files/UnopenableFileTest.ShowsTheOpenErrorAndStops/FirstFile, so only that one instance runs.
  const QString Filter =
      QString("--gtest_filter=%1.%2").arg(Test.test_suite_name()).arg(Test.name());

  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.remove("XDG_RUNTIME_DIR");
  Environment.insert("HOME", "/tmp");
  Environment.insert("TMPDIR", "/tmp");

  QProcess Child;
  Child.setProcessEnvironment(Environment);
  Child.setProcessChannelMode(QProcess::MergedChannels);
  Child.start(Setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", Copy, Filter});
  Child.waitForFinished(-1);
  Output = Child.readAll().toStdString();
  // A crashed child gives -1, so its exit code cannot be taken for success.
  return Child.exitStatus() == QProcess::NormalExit ? Child.exitCode() : -1;
}

void RunAsNobodyInstead() {
  std::string Output;
  const std::optional<int> Status = RunCurrentTestAsNobody(Output);
  if (!Status) {
    GTEST_SKIP() << "no way to drop root's rights here";
  }
  EXPECT_EQ(*Status, 0) << Output;
  // GoogleTest also exits with 0 when the filter matches nothing or the case is skipped; only this
  // line of output shows that one test really passed.
  EXPECT_NE(Output.find("[  PASSED  ] 1 test"), std::string::npos) << Output;
}
