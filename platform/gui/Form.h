// A top-level window in the manner of the original forms: it paints its own
// colour, places its aligned controls, can be centred on the primary screen,
// builds its Tab order from its controls' tab-order numbers, gives the first
// tab stop the focus when first shown, and ends the application when it is
// the main form and closes.
#pragma once

#include "Colors.h"

#include <QWidget>

class TForm : public QWidget {
public:
  TForm();

  void SetColor(const TColor& Color);
  const TColor& Color() const { return OwnColor; }
  // A fixed size: the user cannot resize the window.
  void SetClientSize(int Width, int Height);
  // Centred on the whole primary screen, not its work area, when first shown.
  void SetScreenCenter(bool Centred) { ScreenCenter = Centred; }

  void setVisible(bool Visible) override;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void PlaceOnScreen();

  TColor OwnColor;
  bool ScreenCenter = false;
  bool ShownBefore = false;
};
