#pragma once

#include <string>

// The window's test before it hashes a path: true only when the path names
// nothing at all (no such file, or no such folder on the way) or names a
// folder. Any other path, a name too long, a folder on the way that cannot
// be searched or a pipe among them, is for the file stream to open, so that
// what keeps it from being read is reported rather than passed over.
bool NamesNoFile(const std::string& Path);

// True when the path names a folder, which NamesNoFile counts as no file:
// for telling the two apart to the user.
bool NamesFolder(const std::string& Path);
