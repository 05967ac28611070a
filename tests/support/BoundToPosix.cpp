/*
 * Narrows the calling thread's affinity mask on construction and puts the saved mask back on
 * destruction.
 */
#include "BoundTo.h"

#include <sched.h>

struct BoundTo::TBefore {
  cpu_set_t Set;
};

BoundTo::BoundTo(int Count) : Before(std::make_unique<TBefore>()) {
  CPU_ZERO(&Before->Set);
  sched_getaffinity(0, sizeof Before->Set, &Before->Set);
  cpu_set_t Fewer;
  CPU_ZERO(&Fewer);
  for (int Cpu = 0, Kept = 0; Cpu < CPU_SETSIZE && Kept < Count; ++Cpu) {
    if (CPU_ISSET(Cpu, &Before->Set)) {
      CPU_SET(Cpu, &Fewer);
      ++Kept;
    }
  }
  Taken = sched_setaffinity(0, sizeof Fewer, &Fewer) == 0;
}

BoundTo::~BoundTo() {
  // 0 means the calling thread, so the object must end on the thread that made it.
  sched_setaffinity(0, sizeof Before->Set, &Before->Set);
}
