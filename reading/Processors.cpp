#include "Processors.h"

#include <atomic>

namespace {

// Process-wide: every file read by this process, the window's or
// digest-file's, shares the same processors.
std::atomic<unsigned> BusyReaders{0};

} // namespace

TBusyReader::TBusyReader() {
  ++BusyReaders;
}

std::optional<TBusyReader> TBusyReader::IfProcessorSpare(unsigned Usable) {
  unsigned Busy = BusyReaders.load();
  while (Busy < Usable) {
    // A failed exchange reloads Busy, so the limit is tested again: of two threads racing at 1
    // with Usable 2, only one gets in.
    if (BusyReaders.compare_exchange_weak(Busy, Busy + 1)) {
      return TBusyReader(TAlreadyCounted{});
    }
  }
  return std::nullopt;
}

bool TBusyReader::Oversubscribed(unsigned Usable) {
  return BusyReaders.load() > Usable;
}

TBusyReader::~TBusyReader() {
  if (Counted) {
    --BusyReaders;
  }
}

// The count moves along, so the emptied object's destructor lowers nothing.
TBusyReader::TBusyReader(TBusyReader&& Other) noexcept : Counted(Other.Counted) {
  Other.Counted = false;
}
