// A flat button: it fills its face with the button colour and draws no frame
// while idle, a raised one-pixel edge while the mouse is over it and a sunken
// one while it is pressed. It never takes the focus and is no tab stop.
#pragma once

#include "Events.h"

#include <QAbstractButton>

class TSpeedButton : public QAbstractButton {
public:
  explicit TSpeedButton(QWidget* Parent);

  void SetCaption(const QString& Caption) { setText(Caption); }
  QString Caption() const { return text(); }

  // Runs under the application's event guard.
  TNotifyEvent OnClick;

protected:
  bool event(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
};
