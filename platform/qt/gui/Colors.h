// The window's colours: the named colours of its definition, and the system
// colours it is drawn with. The system colours are the window's own, not the
// desktop's, so the window looks the same under any desktop theme.
#pragma once

#include <QColor>

class QPalette;
class QWidget;

using TColor = QColor;

inline const TColor clYellow{255, 255, 0};
inline const TColor clRed{255, 0, 0};
inline const TColor clSkyBlue{166, 202, 240};
inline const TColor clMoneyGreen{192, 220, 192};
inline const TColor clGreen{0, 128, 0};
inline const TColor clNavy{0, 0, 128};

inline const TColor clWindow{255, 255, 255};
inline const TColor clWindowText{0, 0, 0};
inline const TColor clBtnFace{239, 239, 239};
inline const TColor clBtnHighlight{255, 255, 255};
inline const TColor clBtnShadow{159, 159, 159};
inline const TColor clWindowFrame{118, 118, 118};

// Every colour role Qt draws with, from the system colours above, the same
// whether the window is active or not.
QPalette SystemPalette();

// The colour a control fills its rectangle with.
void SetFillColor(QWidget& Control, const TColor& Color);
TColor FillColor(const QWidget& Control);
