/*
 * Copies bytes held in memory to the caller from the current position, then advances it.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
  const std::int64_t Available = Held() - Pos;
  // Seek accepts positions outside the bytes; those read nothing.
  if (Pos < 0 || Count <= 0 || Available <= 0) {
    return 0;
  }
  const std::int64_t Got = std::min({Count, Available, Chunk});
  std::memcpy(Buffer, Bytes.data() + Pos, static_cast<std::size_t>(Got));
  Pos += Got;
  return Got;
}
