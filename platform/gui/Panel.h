// A plain container without bevels that paints its own colour and places its
// aligned children.
#pragma once

#include "Colors.h"

#include <QWidget>

class TPanel : public QWidget {
public:
  explicit TPanel(QWidget* Parent);

  // Without a colour of its own a panel shows the button face.
  void SetColor(const TColor& Color);
  TColor Color() const;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  TColor OwnColor;
};
