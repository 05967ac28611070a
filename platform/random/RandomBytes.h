// Random bytes from the system's own source, for keys no one may predict.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills Length bytes at Into. Raises std::runtime_error, whose text is the
// system's reason, where the source fails: a key that is only partly random
// is no key.
void FillRandom(std::uint8_t* Into, std::size_t Length);

// The shape of FillRandom, for a test to stand in for the system's source.
using TFillRandom = void (*)(std::uint8_t* Into, std::size_t Length);
