/*
 * Turns a TFont into Qt's font, puts it on a control with its colour, and measures a line of text.
 */
#include "Font.h"

#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

QFont ToQFont(const TFont& Font) {
  QFont Result(Font.Name);
  Result.setStyleHint(QFont::SansSerif);
  Result.setPixelSize(std::abs(Font.Height));
  Result.setBold(Font.Bold);
  return Result;
}

void ApplyFont(QWidget& Control, const TFont& Font) {
  Control.setFont(ToQFont(Font));
  QPalette Palette = Control.palette();
  // Kinds of control draw their text with different roles, so all three get the colour.
  Palette.setColor(QPalette::WindowText, Font.Color);
  Palette.setColor(QPalette::Text, Font.Color);
  Palette.setColor(QPalette::ButtonText, Font.Color);
  Control.setPalette(Palette);
}

int TextLineHeight(const QFont& Font) {
  // For 11 pixels, 13.2 rounds to 13.
  const int Leaded = static_cast<int>(std::lround(Font.pixelSize() * 1.2));
  return std::max(QFontMetrics(Font).height(), Leaded);
}
