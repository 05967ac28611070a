// The system's own words for one of its error codes, in the user's language
// where the system has them, fit to end one of Velisto's sentences.
#pragma once

#include <cstdint>
#include <string>

// Code is an errno value on POSIX and a Win32 error code (GetLastError) on
// Windows: each system's file calls report their own kind.
std::string SystemErrorText(std::uint32_t Code);

// The system's text as it gives it, before it is fitted into a sentence.
std::string SystemErrorWords(std::uint32_t Code);

// Text cut to 256 characters and stripped of trailing blanks, control
// characters and full stops, so that it can end a sentence.
std::string FittedReason(std::string Text);
