#include "ThreadSignals.h"

#include <csignal>

#include <pthread.h>

// A new thread inherits its maker's mask: the maker blocks all while Start
// runs, then takes its own back.
void WithSignalsHeldFromNewThreads(const std::function<void()>& Start) {
  sigset_t All;
  sigset_t Before;
  sigfillset(&All);
  pthread_sigmask(SIG_SETMASK, &All, &Before);
  try {
    Start();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &Before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &Before, nullptr);
}
