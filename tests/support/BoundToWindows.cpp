// Within the thread's processor group, the one whose processors Velisto
// counts (GetThreadGroupAffinity).
#include "BoundTo.h"

#include <windows.h>

struct BoundTo::TBefore {
  GROUP_AFFINITY Affinity;
};

BoundTo::BoundTo(int Count) : Before(std::make_unique<TBefore>()) {
  if (!GetThreadGroupAffinity(GetCurrentThread(), &Before->Affinity)) {
    return;
  }
  // The copy keeps the processor group; only the mask is built anew.
  GROUP_AFFINITY Fewer = Before->Affinity;
  Fewer.Mask = 0;
  int Kept = 0;
  // Takes the lowest set bits: a mask of 1101 with a Count of 2 becomes 0101.
  for (unsigned Cpu = 0; Cpu < 8 * sizeof(KAFFINITY) && Kept < Count; ++Cpu) {
    const KAFFINITY One = KAFFINITY{1} << Cpu;
    if ((Before->Affinity.Mask & One) != 0) {
      Fewer.Mask |= One;
      ++Kept;
    }
  }
  Taken = SetThreadGroupAffinity(GetCurrentThread(), &Fewer, nullptr) != 0;
}

BoundTo::~BoundTo() {
  // Taken is also false when the affinity could not be read, and then Before holds nothing to
  // restore.
  if (Taken) {
    SetThreadGroupAffinity(GetCurrentThread(), &Before->Affinity, nullptr);
  }
}
