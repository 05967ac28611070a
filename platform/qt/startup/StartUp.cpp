#include "StartUp.h"

#include "Fonts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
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

// Velisto needs no temporary file, yet libraries under Qt make them for
// their own ends: with no runtime folder named, Qt looks into <temporary
// folder>/runtime-<user> (for a sandbox's flatpak-info) and makes it when
// missing, and cannot be asked to look without making it; under the GTK
// theme, gdk-pixbuf copies each icon it loads through its sandboxed loaders
// (glycin) into a temporary file first. So for the whole run the temporary
// folder is one in which nobody, root included, can make anything: Qt then
// makes no folder, and gdk-pixbuf loads no icon of its own (Qt draws its
// own icons of the desktop's icon theme instead).
void KeepTemporaryFilesFromBeingMade() {
  qputenv("TMPDIR", "/proc");
}

// A desktop theme's dialog is made when a dialog is created, before any
// option of that dialog could turn it down, and it adds the chosen files to
// the user's recent files; only this attribute keeps the dialog Qt's own.
void KeepDialogsOwn() {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Qt's dialog saves the folders it visited to the user's settings file when
// it closes, and offers no way to stop it; a settings path under a file that
// is not a folder (/dev/null) holds no settings file, so nothing is read or
// written there.
void KeepSettingsUnwritten() {
  for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
}

} // namespace

TToolkitArguments PrepareStartUp(const char* ProgramName) {
  KeepBusFromBeingLaunched();
  KeepTemporaryFilesFromBeingMade();
  KeepFontCachesUnwritten();
  KeepDialogsOwn();
  KeepSettingsUnwritten();
  // Qt would act on its own options in the program's command line.
  return TToolkitArguments(ProgramName, DisplayPlatform(SessionDisplays()));
}
