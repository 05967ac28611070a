#include "GroupBox.h"

#include "Align.h"
#include "Font.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int CaptionIndent = 8;
}

TGroupBox::TGroupBox(QWidget* Parent) : QWidget(Parent), OwnColor(clBtnFace()) {
  UpdateClientArea();
}

void TGroupBox::SetCaption(const QString& Caption) {
  CaptionText = Caption;
  update();
}

void TGroupBox::SetColor(const TColor& Color) {
  OwnColor = Color;
  update();
}

void TGroupBox::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::FontChange) {
    UpdateClientArea();
  }
  QWidget::changeEvent(Event);
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), OwnColor);

  const int Line = TextLineHeight(font());
  Painter.setPen(clWindowFrame());
  Painter.drawRect(QRect(0, Line / 2, width(), height() - Line / 2).adjusted(0, 0, -1, -1));

  if (!CaptionText.isEmpty()) {
    const QRect CaptionRect(CaptionIndent, 0, fontMetrics().horizontalAdvance(CaptionText), Line);
    Painter.fillRect(CaptionRect, OwnColor);
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(CaptionRect, Qt::AlignLeft | Qt::AlignVCenter, CaptionText);
  }
}

void TGroupBox::resizeEvent(QResizeEvent*) {
  AlignControls(*this);
}

void TGroupBox::UpdateClientArea() {
  setContentsMargins(1, TextLineHeight(font()) + 1, 1, 1);
  AlignControls(*this);
}
