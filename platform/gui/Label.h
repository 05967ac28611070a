// An opaque label: Qt's label filled with its colour behind the caption. It
// sizes itself to its caption, keeping its top left corner.
#pragma once

#include "Colors.h"

#include <QLabel>

class TLabel : public QLabel {
public:
  explicit TLabel(QWidget* Parent) : QLabel(Parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
  }

  // As wide as the caption's advance rounded to the nearest pixel; Qt's own
  // size hint rounds it up.
  void SetCaption(const QString& Caption) {
    setText(Caption);
    resize(fontMetrics().horizontalAdvance(Caption), sizeHint().height());
  }
  QString Caption() const { return text(); }
  void SetColor(const TColor& Color) { SetFillColor(*this, Color); }
  TColor Color() const { return FillColor(*this); }
};
