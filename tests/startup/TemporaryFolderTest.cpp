// After the start-up, nothing in the process can make a temporary file,
// whatever the session: libraries under Qt make them for their own ends (Qt
// a runtime folder in it when the session names none, gdk-pixbuf a copy of
// each icon under the GTK theme), so a session that has a runtime folder, a
// bus, a temporary folder of the user's own or the GTK theme is kept from it
// as much as one that has none. The real window shows what that keeps from
// happening (writes-nothing.sh); this says that it holds in every session.
#include "StartUp.h"
#include "TempFolder.h"

#include <QDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Each variable the start-up reads or sets: unset where nullopt. Where a
// case names a folder, "{folder}" stands for a writable folder of the test's.
struct SessionCase {
  const char* Name;
  std::optional<std::string> RuntimeFolder; // XDG_RUNTIME_DIR
  std::optional<std::string> Temporary;     // TMPDIR
  std::optional<std::string> Bus;           // DBUS_SESSION_BUS_ADDRESS
  std::optional<std::string> Theme;         // QT_QPA_PLATFORMTHEME
};

const std::string Writable = "{folder}";

class TemporaryFolderTest : public testing::TestWithParam<SessionCase> {
protected:
  void Set(const char* Variable, const std::optional<std::string>& Value) {
    if (!Value) {
      ::unsetenv(Variable);
      return;
    }
    const std::string Resolved = *Value == Writable ? Own.Path().string() : *Value;
    ::setenv(Variable, Resolved.c_str(), 1);
  }

  // An earlier case run in this process left TMPDIR at /proc, where the
  // test's own folder could not be made.
  static bool ForgetTemporaryFolder() { return ::unsetenv("TMPDIR") == 0; }
  bool Forgotten = ForgetTemporaryFolder();
  TempFolder Own;
};

TEST_P(TemporaryFolderTest, NoTemporaryFileCanBeMade) {
  const SessionCase& Case = GetParam();
  Set("XDG_RUNTIME_DIR", Case.RuntimeFolder);
  Set("TMPDIR", Case.Temporary);
  Set("DBUS_SESSION_BUS_ADDRESS", Case.Bus);
  Set("QT_QPA_PLATFORMTHEME", Case.Theme);

  PrepareStartUp("velisto");

  const char* Temporary = std::getenv("TMPDIR");
  ASSERT_NE(Temporary, nullptr);
  EXPECT_STREQ(Temporary, "/proc");
  EXPECT_EQ(QDir::tempPath().toStdString(), "/proc");
  // Not by Qt, and not by the C library under the other libraries, root
  // included.
  QTemporaryFile ByQt;
  EXPECT_FALSE(ByQt.open()) << ByQt.fileName().toStdString();
  std::string Pattern = std::string(Temporary) + "/velisto-XXXXXX";
  const int ByC = ::mkstemp(Pattern.data());
  EXPECT_EQ(ByC, -1) << Pattern;
  if (ByC >= 0) {
    ::close(ByC);
    ::unlink(Pattern.c_str());
  }
  EXPECT_TRUE(std::filesystem::is_empty(Own.Path())) << "a file was made in the session's folder";
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, TemporaryFolderTest,
    testing::Values(
        SessionCase{"NothingNamed", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        SessionCase{"RuntimeFolder", Writable, std::nullopt, std::nullopt, std::nullopt},
        SessionCase{"UsersOwnTemporaryFolder", std::nullopt, Writable, std::nullopt, std::nullopt},
        SessionCase{"RuntimeAndTemporaryFolders", Writable, Writable, std::nullopt, std::nullopt},
        SessionCase{"SessionBus", Writable, Writable, "unix:path=/nonexistent/bus", std::nullopt},
        SessionCase{"GtkTheme", Writable, Writable, "unix:path=/nonexistent/bus", "gtk3"},
        SessionCase{"GtkThemeAlone", std::nullopt, std::nullopt, std::nullopt, "gtk3"}),
    [](const testing::TestParamInfo<SessionCase>& Info) { return std::string(Info.param.Name); });

} // namespace
