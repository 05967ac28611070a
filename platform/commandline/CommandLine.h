// A command-line tool's arguments and output as UTF-8 text on every system.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The arguments after the program's name, as the system gave them: bytes on
// POSIX systems, UTF-16 on Windows made UTF-8 (Count and Values then go
// unread: they are in the code page, which cannot name every file).
std::vector<std::string> ProgramArguments(int Count, char** Values);

// Standard output and error write their bytes as they are: on Windows no
// line end is made CR LF.
void UseByteExactOutput();

// Writes UTF-8 Text to Stream (stdout or stderr): its bytes, or, to a
// Windows console, the characters they stand for. False where a write to a
// console failed; a stream's own failures stay in its error flag.
bool WriteText(std::FILE* Stream, std::string_view Text);

// Whether a file's name may hold a backslash or a line break (POSIX), so
// that a line naming it needs md5sum's escapes to stay one line; on Windows
// a backslash only parts folders and no name holds a line break.
bool NamesMayHoldEscapedCharacters();
