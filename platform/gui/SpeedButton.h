// A flat button: Qt's auto-raising tool button in the "Windows" style, which
// fills its face with the button colour and draws no frame while idle, a
// raised one-pixel edge while the mouse is over it and a sunken one while it
// is pressed. It never takes the focus and is no tab stop.
#pragma once

#include <QToolButton>

class TSpeedButton : public QToolButton {
  Q_OBJECT

public:
  explicit TSpeedButton(QWidget* Parent);

  void SetCaption(const QString& Caption) { setText(Caption); }

signals:
  // A click, run under the application's event guard.
  void Click(QObject* Sender);

protected:
  void initStyleOption(QStyleOptionToolButton* Option) const override;
};
