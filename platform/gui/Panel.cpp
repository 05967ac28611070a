/*
 * Paints its whole rectangle in its own colour, or the button face while that is invalid, and
 * realigns its controls on every resize.
 */
#include "Panel.h"

#include "Align.h"

#include <QPainter>

TPanel::TPanel(QWidget* Parent) : QWidget(Parent) {}

void TPanel::SetColor(const TColor& Color) {
  OwnColor = Color;
  update();
}

TColor TPanel::Color() const {
  return OwnColor.isValid() ? OwnColor : clBtnFace();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), Color());
}

void TPanel::resizeEvent(QResizeEvent*) {
  AlignControls(*this);
}
