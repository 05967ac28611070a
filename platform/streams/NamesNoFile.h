#pragma once

#include <string>

// A Compare's test before it reads a path (the pair run's): true only when
// the path names nothing at all (no such file, or no such folder on the
// way) or names a folder. Any other path, a name too long, a folder on the way that cannot
// be searched or a pipe among them, is for the file stream to open, so that
// what keeps it from being read is reported rather than passed over.
bool NamesNoFile(const std::string& Path);

// True when the path names a folder, which NamesNoFile counts as no file:
// for telling the two apart to the user, and for the window to refuse a
// dropped folder.
bool NamesFolder(const std::string& Path);
