// Every error text Velisto shows or prints, in one place: what a user reads
// when something goes wrong is worded once, and a second system's reasons
// (its own messages for its error codes) slot into the same sentences.
#pragma once

#include <cstdint>
#include <string>

// "Cannot open file "<full path>". <reason>", the reason most often the
// system's message.
std::string CannotOpenFile(const std::string& FullName, const std::string& Reason);

// "Cannot read file "<name>"": how a read error's text starts, and all of it
// where no reason is known.
std::string CannotReadFile(const std::string& Name);
std::string CannotReadFile(const std::string& FullName, const std::string& Reason);

std::string CannotSeekInFile(const std::string& FullName, const std::string& Reason);

// The reasons that are Velisto's own rather than the system's.
std::string NotARegularFile();
std::string IsAFolder();
std::string ShrankWhileRead(std::int64_t EndedAt, std::int64_t Size);
std::string NameNotTellable();

// Why there is no verdict: Why, then that there is none.
std::string NoVerdict(const std::string& Why);
std::string NoRandomKey(const std::string& Reason);
// HashName: which keyed hash, from which library ("Poly1305 of libcrypto").
std::string NoByteCheck(const std::string& HashName);

std::string NoReadingThread();
