#pragma once

#include <QByteArray>

// Held while the toolkit starts: keeps the libraries under it from making
// what the session lacks (a session bus, a runtime folder, font caches), so
// that starting the program writes nothing and leaves no process behind.
// What it changes for the start alone it puts back when it goes.
class TUntouchedSession {
public:
  TUntouchedSession();
  ~TUntouchedSession();
  TUntouchedSession(const TUntouchedSession&) = delete;
  TUntouchedSession& operator=(const TUntouchedSession&) = delete;

private:
  bool TemporaryFolderChanged = false;
  bool HadTemporaryFolder = false;
  QByteArray TemporaryFolder;
};
