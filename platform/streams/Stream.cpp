#include "Stream.h"

#include <cstdint>

std::int64_t TStream::ReadUpTo(void* Buffer, std::int64_t Count) {
  auto* Bytes = static_cast<std::uint8_t*>(Buffer);
  std::int64_t Done = 0;
  // A single Read may legitimately return less than asked (a pipe, a signal,
  // a device's own limit); only a Read that returns nothing means the data ran out.
  while (Done < Count) {
    const std::int64_t Got = Read(Bytes + Done, Count - Done);
    if (Got <= 0) {
      break;
    }
    Done += Got;
  }
  return Done;
}
