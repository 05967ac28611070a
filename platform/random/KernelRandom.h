// The kernel's random source, getrandom(2), as FillRandom asks it on POSIX
// systems.
#pragma once

#include <cstddef>
#include <cstdint>

#include <sys/types.h>

// The shape of the kernel's call; a test stands in for it to make it fail,
// be interrupted or answer short.
using TRandomCall = ssize_t (*)(void* Buffer, std::size_t Length, unsigned Flags);

// Fills Length bytes at Into from Call (getrandom where none is given),
// asking again after an interruption and for whatever a short answer left.
// Raises std::system_error where the call fails or gives nothing.
void FillFromKernel(std::uint8_t* Into, std::size_t Length, TRandomCall Call = nullptr);
