#include "UntouchedSession.h"

#include "FontsWithoutCacheWrites.h"

#include <QFileInfo>
#include <QtGlobal>

namespace {

// With no session bus named, libdbus falls back to "autolaunch:": dbus-launch
// starts a bus that outlives the program and notes it under ~/.dbus. Qt has
// no setting against that, so a session without a bus gets an address of a
// kind libdbus has no transport for: connecting fails at once, and nothing is
// launched. A bus the session has (named, or the runtime folder's "bus")
// is used as before, and the screen reader's bus with it.
void KeepBusFromBeingLaunched() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    return;
  }
  const QString RuntimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!RuntimeFolder.isEmpty() && QFileInfo(RuntimeFolder + "/bus").exists()) {
    return;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// A folder that exists and in which nobody, root included, can make one.
constexpr const char* UnwritableFolder = "/proc";

} // namespace

TUntouchedSession::TUntouchedSession() {
  KeepBusFromBeingLaunched();
  // With no runtime folder named, Qt looks into <temporary folder>/runtime-<user>
  // as it starts (for a sandbox's flatpak-info) and makes it when missing;
  // Qt cannot be asked to look without making it. Velisto needs no runtime
  // folder, so for the start the temporary folder is one where the making
  // fails.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    HadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
    TemporaryFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", UnwritableFolder);
    TemporaryFolderChanged = true;
  }
  UseFontsWithoutCacheWrites();
}

TUntouchedSession::~TUntouchedSession() {
  if (!TemporaryFolderChanged) {
    return;
  }
  if (HadTemporaryFolder) {
    qputenv("TMPDIR", TemporaryFolder);
  } else {
    qunsetenv("TMPDIR");
  }
}
