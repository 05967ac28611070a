// A wait that a fault could make endless, bounded: a hang then fails its
// test within seconds and names what never came, instead of stalling the run
// until its timeout says nothing of where.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

// How long a test waits for something that takes a moment when all is well:
// longer under an emulator (VELISTO_TEST_WAIT_SECONDS from the build).
inline constexpr std::chrono::seconds WaitBound{VELISTO_TEST_WAIT_SECONDS};

// Says what never came and ends the test's process: whatever hangs can be
// neither undone nor waited out, and the process could not end normally
// around it.
[[noreturn]] inline void GiveUpWaiting(const char* What) {
  std::fprintf(stderr, "Hung: %s did not happen within %lld s\n", What,
               static_cast<long long>(WaitBound.count()));
  std::fflush(stderr);
  std::_Exit(1);
}

// Gives up waiting for What unless it is let go of within the bound: the
// work it watches goes on on the thread it was meant for.
class Watchdog {
public:
  explicit Watchdog(const char* What)
      : Watching([this, What] {
          std::unique_lock Guard(Lock);
          if (!Done.wait_for(Guard, WaitBound, [this] { return Over; })) {
            GiveUpWaiting(What);
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard Guard(Lock);
      Over = true;
    }
    Done.notify_one();
    Watching.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

private:
  std::mutex Lock;
  std::condition_variable Done;
  bool Over = false;
  std::thread Watching;
};

// Waits on Changed under Guard until Done holds, or gives up waiting for What.
template <class TLock, class TCondition, class TDone>
void AwaitWithinBound(const char* What, TCondition& Changed, TLock& Guard, TDone Done) {
  if (!Changed.wait_for(Guard, WaitBound, std::move(Done))) {
    GiveUpWaiting(What);
  }
}
