// What this process holds open, as the system tells it: for tests that a
// failed open leaves nothing behind, that a stopped read lets go of its file,
// and where a read that runs on a thread of its own has come to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How many files this process holds open: its descriptors on POSIX
// systems; on Windows its handles on files, devices and pipes, not those on
// the system's other objects.
std::size_t OpenFileCount();

// Whether this process holds the file at Path (UTF-8) open.
bool HoldsOpen(const std::string& Path);

// The position of the read this process holds the file at Path open for,
// or -1 where it holds none.
std::int64_t ReadingOffset(const std::string& Path);
