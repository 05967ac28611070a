// A captioned frame in the flat look: a one-pixel frame from half a text line
// below the top, the caption 8 pixels from the left on the group's colour, and
// a client area one text line plus one pixel down and one pixel in.
#pragma once

#include "Colors.h"

#include <QString>
#include <QWidget>

class TGroupBox : public QWidget {
public:
  explicit TGroupBox(QWidget* Parent);

  void SetCaption(const QString& Caption);
  const QString& Caption() const { return CaptionText; }
  void SetColor(const TColor& Color);
  const TColor& Color() const { return OwnColor; }

protected:
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void UpdateClientArea();

  QString CaptionText;
  TColor OwnColor;
};
