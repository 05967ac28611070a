/*
 * Builds the palette a form takes when it is constructed, and sets or reads a control's fill
 * colour. Both fill functions go through the control's own background role, so the colour set is
 * the one read back, whichever role that is.
 */
#include "Colors.h"

#include <QPalette>
#include <QWidget>

QPalette SystemPalette() {
  QPalette Palette;
  // The fourth number of the placeholder's colour is its alpha: 128 of 255, about half-strength
  // black.
  const std::pair<QPalette::ColorRole, TColor> Roles[] = {
      {QPalette::Window, clBtnFace},
      {QPalette::WindowText, clWindowText},
      {QPalette::Base, clWindow},
      {QPalette::AlternateBase, {247, 247, 247}},
      {QPalette::Text, clWindowText},
      {QPalette::PlaceholderText, {0, 0, 0, 128}},
      {QPalette::Button, clBtnFace},
      {QPalette::ButtonText, clWindowText},
      {QPalette::BrightText, clBtnHighlight},
      {QPalette::Light, clBtnHighlight},
      {QPalette::Midlight, {202, 202, 202}},
      {QPalette::Mid, {184, 184, 184}},
      {QPalette::Dark, clBtnShadow},
      {QPalette::Shadow, clWindowFrame},
      {QPalette::Highlight, {48, 140, 198}},
      {QPalette::HighlightedText, clWindow},
      {QPalette::Link, {0, 0, 255}},
      {QPalette::LinkVisited, {255, 0, 255}},
      {QPalette::ToolTipBase, {255, 255, 220}},
      {QPalette::ToolTipText, clWindowText},
  };
  for (const auto& [Role, Color] : Roles) {
    // All covers the disabled group too, so disabled text is not greyed by this palette.
    Palette.setColor(QPalette::All, Role, Color);
  }
  return Palette;
}

void SetFillColor(QWidget& Control, const TColor& Color) {
  // The palette is changed as a copy and set back whole, so the other roles keep their colours.
  QPalette Palette = Control.palette();
  Palette.setColor(Control.backgroundRole(), Color);
  Control.setPalette(Palette);
}

TColor FillColor(const QWidget& Control) {
  return Control.palette().color(Control.backgroundRole());
}
