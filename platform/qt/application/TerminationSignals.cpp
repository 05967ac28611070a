#include "TerminationSignals.h"

#include "Application.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void OnSignal(int) {
  const int Kept = errno;
  const char Byte = 0;
  [[maybe_unused]] const ssize_t Written = ::write(SignalPipe[1], &Byte, 1);
  errno = Kept;
}

} // namespace

void EndOnTerminationSignals() {
  if (SignalPipe[0] >= 0 || ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  auto* Notifier =
      new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(Notifier, &QSocketNotifier::activated, Notifier, [] {
    char Bytes[16];
    while (::read(SignalPipe[0], Bytes, sizeof Bytes) > 0) {
    }
    if (Application) {
      Application->Terminate();
    }
  });
  struct sigaction Action = {};
  Action.sa_handler = OnSignal;
  sigemptyset(&Action.sa_mask);
  // A read of the window's thread that the signal interrupts goes on.
  Action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &Action, nullptr);
  ::sigaction(SIGINT, &Action, nullptr);
}
