// A plain container without bevels, filled with its colour; without a colour
// of its own it shows the button face.
#pragma once

#include "Colors.h"

#include <QWidget>

class TPanel : public QWidget {
public:
  explicit TPanel(QWidget* Parent) : QWidget(Parent) {
    setAutoFillBackground(true);
    SetColor(clBtnFace);
  }

  void SetColor(const TColor& Color) { SetFillColor(*this, Color); }
  // Paints the panel at once, not when the event loop next gets to it.
  void Repaint() { repaint(); }
};
