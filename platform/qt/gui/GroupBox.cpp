// Qt's styles draw a group box's frame and place its client area by their own
// metrics; the flat look's one-pixel frame and its client area are made here.
#include "GroupBox.h"

#include "Font.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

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
  // On a scaled screen a pixel of the layout's edges falls between device
  // pixels: a frame drawn there is blurred to two pixels or lost under the
  // client area's panels, whose edges round outwards. It is drawn one device
  // pixel wide instead, on the outermost device pixels the box wholly covers,
  // which the panels one layout pixel in never reach.
  const qreal Ratio = devicePixelRatioF();
  const QPointF Origin = QPointF(mapTo(window(), QPoint(0, 0))) * Ratio;
  const qreal Left = std::ceil(Origin.x());
  const qreal Top = std::ceil(Origin.y() + Line / 2 * Ratio);
  const qreal Right = std::floor(Origin.x() + width() * Ratio) - 1;
  const qreal Bottom = std::floor(Origin.y() + height() * Ratio) - 1;
  const auto DevicePixels = [&](qreal X, qreal Y, qreal Width, qreal Height) {
    return QRectF((X - Origin.x()) / Ratio, (Y - Origin.y()) / Ratio, Width / Ratio,
                  Height / Ratio);
  };
  const QColor Frame = palette().color(QPalette::Shadow);
  Painter.fillRect(DevicePixels(Left, Top, Right - Left + 1, 1), Frame);
  Painter.fillRect(DevicePixels(Left, Bottom, Right - Left + 1, 1), Frame);
  Painter.fillRect(DevicePixels(Left, Top, 1, Bottom - Top + 1), Frame);
  Painter.fillRect(DevicePixels(Right, Top, 1, Bottom - Top + 1), Frame);

  const QRect CaptionRect(CaptionIndent, 0, fontMetrics().horizontalAdvance(title()), Line);
  Painter.fillRect(CaptionRect, Color());
  Painter.setPen(palette().color(QPalette::WindowText));
  Painter.drawText(CaptionRect, Qt::AlignLeft | Qt::AlignVCenter, title());
}

void TGroupBox::FitClientArea() {
  layout()->setContentsMargins(1, TextLineHeight(font()) + 1, 1, 1);
}
