/*
 * Hands any exception that escapes an event's delivery to the application object and reports the
 * event as unhandled.
 */
#include "QtApplication.h"

#include "Application.h"

#include <exception>

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQtApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    Application->HandleException(std::current_exception());
    return false;
  }
}
