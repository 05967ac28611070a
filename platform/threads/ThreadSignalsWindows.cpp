#include "ThreadSignals.h"

// Windows sends no signals to a program's threads (a console's Ctrl+C comes
// on a thread of its own): nothing to hold.
void WithSignalsHeldFromNewThreads(const std::function<void()>& Start) {
  Start();
}
