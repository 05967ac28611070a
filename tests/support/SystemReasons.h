// The reasons every system gives for a file that cannot be opened or read,
// in the words Velisto's messages end with on this one: POSIX systems' own
// texts for their errno values; on Windows, the system's words for its
// error codes, which are in the user's language, and Velisto's own for a
// folder.
#pragma once

#include <string>

// Nothing of that name, or no folder on the way to it.
std::string NoSuchFileReason();
// A folder where a file is to be opened.
std::string FolderReason();
// An access or sharing mode that is none of those allowed.
std::string InvalidModeReason();
// A read from a file opened for writing only.
std::string NotOpenForReadingReason();
