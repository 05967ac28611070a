// A control's font as the window's definition gives it: a face, a height in
// pixels at 96 dpi (negative: the character height without internal
// leading), a weight and a colour.
#pragma once

#include "Colors.h"

#include <string>

class TControl;

struct TFont {
  std::string Name;
  int Height = 0;
  bool Bold = false;
  TColor Color;
};

// Sets the font and its colour on the control; children that set no font of
// their own take both.
void ApplyFont(TControl& Control, const TFont& Font);

// Height of one line of text at 96 dpi: the character height plus an
// internal leading of a fifth of it (16 pixels for a 13-pixel character),
// which the layout's sizes assume whatever face stands in.
int TextLineHeight(const TFont& Font);
