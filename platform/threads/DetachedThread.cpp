#include "DetachedThread.h"

#include "ThreadSignals.h"

#include <thread>
#include <utility>

bool StartDetachedThread(std::function<void()> Body) {
  bool Started = true;
  WithSignalsHeldFromNewThreads([&Body, &Started] {
    try {
      std::thread([Body = std::move(Body)] {
        try {
          Body();
        } catch (...) {
          // Every outcome is caught where it is made; nothing may end the
          // program from here.
        }
      }).detach();
    } catch (...) {
      Started = false;
    }
  });
  return Started;
}
