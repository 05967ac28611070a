// Qt's styles draw a group box's frame and place its client area by their own
// metrics; the flat look's one-pixel frame and its client area are made here.
#include "GroupBox.h"

#include "Font.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int CaptionIndent = 8;
}

TGroupBox::TGroupBox(QWidget* Parent) : QGroupBox(Parent) {
  setAutoFillBackground(true);
  // The client area is the layout's margins on the whole box, whatever the
  // style makes of the box's own contents rectangle.
  setAttribute(Qt::WA_LayoutOnEntireRect);
  new QVBoxLayout(this);
  FitClientArea();
}

void TGroupBox::changeEvent(QEvent* Event) {
  QGroupBox::changeEvent(Event);
  if (Event->type() == QEvent::FontChange) {
    FitClientArea();
  }
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const int Line = TextLineHeight(font());
  Painter.setPen(palette().color(QPalette::Shadow));
  Painter.drawRect(QRect(0, Line / 2, width(), height() - Line / 2).adjusted(0, 0, -1, -1));

  const QRect CaptionRect(CaptionIndent, 0, fontMetrics().horizontalAdvance(title()), Line);
  Painter.fillRect(CaptionRect, Color());
  Painter.setPen(palette().color(QPalette::WindowText));
  Painter.drawText(CaptionRect, Qt::AlignLeft | Qt::AlignVCenter, title());
}

void TGroupBox::FitClientArea() {
  layout()->setContentsMargins(1, TextLineHeight(font()) + 1, 1, 1);
}
