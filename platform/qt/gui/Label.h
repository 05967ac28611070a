// An opaque label: Qt's label filled with its colour behind the caption. It
// sizes itself to its caption, keeping its top left corner. A screen reader
// reads its caption only while it is shown: a hidden label has nothing to
// say, and says so again when it is shown.
#pragma once

#include "Colors.h"

#include <QLabel>

class TLabel : public QLabel {
public:
  explicit TLabel(QWidget* Parent);

  // As wide as the caption's advance rounded to the nearest pixel; Qt's own
  // size hint rounds it up.
  void SetCaption(const QString& Caption) {
    setText(Caption);
    resize(fontMetrics().horizontalAdvance(Caption), sizeHint().height());
  }
  QString Caption() const { return text(); }
  void SetColor(const TColor& Color) { SetFillColor(*this, Color); }
  void Show() { show(); }
  void Hide() { hide(); }

  void setVisible(bool Visible) override;
};
