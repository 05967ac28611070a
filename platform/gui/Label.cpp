/*
 * Paints a caption on a filled background and keeps the widget the size of its text. A new caption
 * or font resizes it, while a new colour only repaints it.
 */
#include "Label.h"

#include "Font.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget* Parent) : QWidget(Parent), OwnColor(clBtnFace()) {
  FitToCaption();
}

void TLabel::SetCaption(const QString& Caption) {
  CaptionText = Caption;
  FitToCaption();
  // A caption as wide as the old one changes no size, so the repaint must be asked for.
  update();
}

void TLabel::SetColor(const TColor& Color) {
  OwnColor = Color;
  update();
}

void TLabel::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::FontChange) {
    FitToCaption();
  }
  QWidget::changeEvent(Event);
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), OwnColor);
  Painter.setPen(palette().color(QPalette::WindowText));
  Painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, CaptionText);
}

void TLabel::FitToCaption() {
  resize(fontMetrics().horizontalAdvance(CaptionText), TextLineHeight(font()));
}
