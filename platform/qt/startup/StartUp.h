// The start-up sequence, the first thing the program does. It is why
// Velisto writes nothing and starts nothing that outlives it, whatever
// the session lacks: the libraries under Qt would make for themselves what
// is missing (a session bus, a runtime folder, font caches), and Qt would
// keep the folders its dialog browsed and act on options in the command
// line. What keeps each of them from it is set here, for the whole run,
// before Qt starts: none of it is put back, since each would act again later.
//
// So it changes, for the whole process and whatever else runs in it:
// - TMPDIR, set to /proc: whatever in the process makes a file in the
//   temporary folder (QDir::tempPath, QTemporaryFile, g_file_open_tmp)
//   cannot, so a caller that wants one puts TMPDIR back first, as the window
//   tests do;
// - DBUS_SESSION_BUS_ADDRESS, set to "disabled:" where the session has no bus;
// - fontconfig's current configuration (see Fonts.h);
// - Qt's attribute AA_DontUseNativeDialogs and the user scope's settings
//   paths, both pointed away from anything that writes.
#pragma once

#include "ToolkitArguments.h"

// Call first, before the application object starts Qt; start Qt with the
// command line it returns.
TToolkitArguments PrepareStartUp(const char* ProgramName);
