#include "Form.h"

#include "Align.h"
#include "Application.h"
#include "DevicePlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

TForm::TForm() : QWidget(nullptr, Qt::Window) {
  setPalette(SystemPalette());
  setAutoFillBackground(true);
}

void TForm::setVisible(bool Visible) {
  if (Visible && !ShownBefore) {
    ShownBefore = true;
    AlignControls(*this);
    if (ScreenCenter) {
      PlaceOnScreen();
    }
  }
  QWidget::setVisible(Visible);
}

// Qt leaves a new window's place to the window manager, which need not centre it.
void TForm::PlaceOnScreen() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  if (!Screen) {
    return;
  }
  // In device pixels, where the halves are rounded down at every scale.
  const QRect Area = DeviceGeometry(*Screen);
  const QMargins Frame = FrameExtents(*this);
  const QSize Size = DeviceSize(*this).grownBy(Frame);
  // Halves rounded down; never above or left of the screen's corner.
  const int Left = Area.left() + std::max(0, (Area.width() - Size.width()) / 2);
  const int Top = Area.top() + std::max(0, (Area.height() - Size.height()) / 2);
  MoveFrameTo(*this, *Screen, {Left, Top}, Frame);
}

void TForm::closeEvent(QCloseEvent* Event) {
  Event->accept();
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  }
}
