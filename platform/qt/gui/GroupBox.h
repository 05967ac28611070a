// A captioned group: Qt's group box in the flat look, filled with its colour,
// a one-pixel frame in the window-frame colour from half a text line below
// its top, the caption 8 pixels from the left on the group's colour, and a
// client area one text line plus one pixel down and one pixel in, where its
// box layout places what it holds.
#pragma once

#include "Colors.h"

#include <QGroupBox>

#include <string>

class TGroupBox : public QGroupBox {
public:
  explicit TGroupBox(QWidget* Parent);

  void SetCaption(const std::string& Caption) { setTitle(QString::fromStdString(Caption)); }
  std::string Caption() const { return title().toStdString(); }
  void SetColor(const TColor& Color) { SetFillColor(*this, Color); }
  TColor Color() const { return FillColor(*this); }

protected:
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

private:
  void FitClientArea();
};
