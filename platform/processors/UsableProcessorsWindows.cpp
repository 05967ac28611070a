#include "UsableProcessors.h"

#include <algorithm>
#include <bit>

#include <windows.h>

unsigned UsableProcessors() {
  // A thread runs within one processor group at a time, on the processors
  // its affinity leaves it there; never more than are active in all groups.
  GROUP_AFFINITY Affinity = {};
  const DWORD Active = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  if (!GetThreadGroupAffinity(GetCurrentThread(), &Affinity) || Active == 0) {
    return 1;
  }
  const auto Allowed =
      static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(Affinity.Mask)));
  return std::max(1U, std::min<unsigned>(Allowed, Active));
}
