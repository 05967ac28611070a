// A control's font as the window's definition gives it: a face, a height in
// pixels (negative: the character height without internal leading), a weight
// and a colour.
#pragma once

#include "Colors.h"

#include <QFont>
#include <QString>

class QWidget;

struct TFont {
  QString Name;
  int Height = 0;
  bool Bold = false;
  TColor Color;
};

// Where the face is missing, the nearest sans-serif face stands in at the same
// pixel height and weight.
QFont ToQFont(const TFont& Font);

// Sets the font and its colour on the control; children that set no font of
// their own take both.
void ApplyFont(QWidget& Control, const TFont& Font);

// Height of one line of text: the character height plus an internal leading
// of a fifth of it (16 pixels for a 13-pixel character), which the layout's
// sizes assume. A face with a taller line keeps its own.
int TextLineHeight(const QFont& Font);
