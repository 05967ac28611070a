// A flat button: Qt's auto-raising tool button in the "Windows" style, which
// fills its face with the button colour and draws no frame while idle, a
// raised one-pixel edge while the mouse is over it and a sunken one while it
// is pressed. It never takes the focus and is no tab stop.
#pragma once

#include "Keys.h"

#include <QToolButton>

#include <functional>
#include <string>

class TSpeedButton : public QToolButton {
  Q_OBJECT

public:
  explicit TSpeedButton(QWidget* Parent);

  void SetCaption(const std::string& Caption) { setText(QString::fromStdString(Caption)); }
  // The button's own shortcut, which a screen reader announces with it.
  void SetShortCut(const TKeys& Keys);
  // A click as a key makes it: the button shows itself pressed.
  void ClickByKey() { animateClick(); }

  // The handler of Click as the window's rules take it.
  std::function<void()> OnClick;

signals:
  // A click, run under the application's event guard.
  void Click(QObject* Sender);

protected:
  void initStyleOption(QStyleOptionToolButton* Option) const override;
};
