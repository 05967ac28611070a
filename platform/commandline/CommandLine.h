// A command-line tool's arguments and output as UTF-8 text on every system.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, as the system gave them: bytes on
// POSIX systems, UTF-16 on Windows made UTF-8 (Count and Values then go
// unread: they are in the code page, which cannot name every file).
std::vector<std::string> ProgramArguments(int Count, char** Values);

// Standard output and error take UTF-8 and write it as it is: on Windows no
// line ends made CR LF, and a console shown UTF-8 until the program ends.
void UseUtf8Output();

// Whether a file's name may hold a backslash or a line break (POSIX), so
// that a line naming it needs md5sum's escapes to stay one line; on Windows
// a backslash only parts folders and no name holds a line break.
bool NamesMayHoldEscapedCharacters();
