// A top-level window in the system colours of its own, filled with its
// colour. When first shown it lays out its aligned controls and, if asked,
// stands centred on the primary screen; the main form's closing ends the
// application.
#pragma once

#include "Colors.h"

#include <QWidget>

class TForm : public QWidget {
public:
  TForm();

  void SetColor(const TColor& Color) { SetFillColor(*this, Color); }
  TColor Color() const { return FillColor(*this); }
  // A fixed size: the user cannot resize the window.
  void SetClientSize(int Width, int Height) { setFixedSize(Width, Height); }
  // Centred on the whole primary screen, not its work area, when first shown.
  void SetScreenCenter(bool Centred) { ScreenCenter = Centred; }

  void setVisible(bool Visible) override;

protected:
  void closeEvent(QCloseEvent* Event) override;

private:
  void PlaceOnScreen();

  bool ScreenCenter = false;
  bool ShownBefore = false;
};
