// The named colours the window definitions use. The system colours come from
// the application's palette, so they follow the desktop where there is one.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

using TColor = QColor;

inline const TColor clYellow{255, 255, 0};
inline const TColor clRed{255, 0, 0};
inline const TColor clSkyBlue{166, 202, 240};
inline const TColor clMoneyGreen{192, 220, 192};
inline const TColor clGreen{0, 128, 0};
inline const TColor clNavy{0, 0, 128};

inline TColor clWindow() {
  return QApplication::palette().color(QPalette::Base);
}
inline TColor clWindowText() {
  return QApplication::palette().color(QPalette::Text);
}
inline TColor clBtnFace() {
  return QApplication::palette().color(QPalette::Button);
}
inline TColor clBtnHighlight() {
  return QApplication::palette().color(QPalette::Light);
}
inline TColor clBtnShadow() {
  return QApplication::palette().color(QPalette::Dark);
}
inline TColor clWindowFrame() {
  return QApplication::palette().color(QPalette::Shadow);
}
