#include "Form.h"

#include "Align.h"
#include "Application.h"
#include "TabOrder.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

TForm::TForm() : QWidget(nullptr, Qt::Window), OwnColor(clBtnFace()) {}

void TForm::SetColor(const TColor& Color) {
  OwnColor = Color;
  update();
}

void TForm::SetClientSize(int Width, int Height) {
  setFixedSize(Width, Height);
}

void TForm::setVisible(bool Visible) {
  if (Visible && !ShownBefore) {
    ShownBefore = true;
    AlignControls(*this);
    if (ScreenCenter) {
      PlaceOnScreen();
    }
    if (QWidget* First = ApplyTabOrder(*this)) {
      First->setFocus();
    }
  }
  QWidget::setVisible(Visible);
}

void TForm::PlaceOnScreen() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  if (!Screen) {
    return;
  }
  const QRect Area = Screen->geometry();
  // Halves rounded down; never above or left of the screen's corner.
  const int Left = Area.left() + std::max(0, (Area.width() - width()) / 2);
  const int Top = Area.top() + std::max(0, (Area.height() - height()) / 2);
  move(Left, Top);
}

void TForm::closeEvent(QCloseEvent* Event) {
  Event->accept();
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  }
}

void TForm::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), OwnColor);
}

void TForm::resizeEvent(QResizeEvent*) {
  AlignControls(*this);
}
