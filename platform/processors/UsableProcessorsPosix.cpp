/*
 * Counts the processors set in the calling thread's affinity mask, at least one.
 */
#include "UsableProcessors.h"

#include <algorithm>

#include <sched.h>

unsigned UsableProcessors() {
  cpu_set_t Set;
  CPU_ZERO(&Set);
  if (sched_getaffinity(0, sizeof Set, &Set) != 0) {
    return 1;
  }
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&Set)));
}
