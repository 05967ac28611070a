// The toolkit's application object. Event handlers run under
// TApplication::HandleEvent; this is the backstop for anything else that
// throws while an event is delivered, so no exception crosses the event loop.
#pragma once

#include <QApplication>

class TQtApplication : public QApplication {
public:
  TQtApplication(int& argc, char** argv);

  bool notify(QObject* Receiver, QEvent* Event) override;
};
