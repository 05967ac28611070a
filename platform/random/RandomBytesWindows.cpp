/*
 * Fills the buffer from the system's generator piece by piece, raising the system's reason at the
 * first failure.
 */
#include "RandomBytes.h"

#include "SystemErrorText.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <windows.h>

#include <bcrypt.h>
#include <winternl.h>

void FillRandom(std::uint8_t* Into, std::size_t Length) {
  while (Length > 0) {
    // ULONG has 32 bits, size_t may have 64: 5 GiB is asked for as 4294967295 bytes, then
    // 1073741825.
    const auto Now =
        static_cast<ULONG>(std::min<std::size_t>(Length, std::numeric_limits<ULONG>::max()));
    // The system's preferred generator, seeded and kept by the system.
    const NTSTATUS Status = BCryptGenRandom(nullptr, Into, Now, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (Status < 0) {
      throw std::runtime_error(SystemErrorText(RtlNtStatusToDosError(Status)));
    }
    Into += Now;
    Length -= Now;
  }
}
