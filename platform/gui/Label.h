// An opaque label: it fills its rectangle with its colour behind the caption
// and sizes itself to the caption, keeping its top left corner.
#pragma once

#include "Colors.h"

#include <QString>
#include <QWidget>

class TLabel : public QWidget {
public:
  explicit TLabel(QWidget* Parent);

  void SetCaption(const QString& Caption);
  const QString& Caption() const { return CaptionText; }
  void SetColor(const TColor& Color);
  const TColor& Color() const { return OwnColor; }

protected:
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

private:
  void FitToCaption();

  QString CaptionText;
  TColor OwnColor;
};
