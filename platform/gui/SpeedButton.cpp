/*
 * Draws a flat button by hand: a bare face at rest, a raised edge under the mouse, a sunken one
 * while down. Hover changes ask for a repaint, and a click runs OnClick through the application's
 * HandleEvent.
 */
#include "SpeedButton.h"

#include "Application.h"
#include "Colors.h"

#include <QEvent>
#include <QPainter>

TSpeedButton::TSpeedButton(QWidget* Parent) : QAbstractButton(Parent) {
  setFocusPolicy(Qt::NoFocus);
  // Makes Qt send the hover events that event() answers with a repaint.
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) {
      Application->HandleEvent([this] { OnClick(this); });
    }
  });
}

namespace {

// A one-pixel edge: raised with the light colour at the top left, sunken with
// the colours the other way round.
void DrawEdge(QPainter& Painter, const QRect& Face, const TColor& TopLeft,
              const TColor& BottomRight) {
  Painter.setPen(TopLeft);
  Painter.drawLine(Face.topLeft(), Face.topRight());
  Painter.drawLine(Face.topLeft(), Face.bottomLeft());
  // Drawn second, so the bottom left and top right corner pixels, shared by both pairs of lines,
  // take this colour.
  Painter.setPen(BottomRight);
  Painter.drawLine(Face.bottomLeft(), Face.bottomRight());
  Painter.drawLine(Face.topRight(), Face.bottomRight());
}

} // namespace

bool TSpeedButton::event(QEvent* Event) {
  if (Event->type() == QEvent::HoverEnter || Event->type() == QEvent::HoverLeave) {
    update();
  }
  return QAbstractButton::event(Event);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const QRect Face = rect();
  Painter.fillRect(Face, clBtnFace());

  QPoint TextShift;
  // Tested before the mouse, since a pressed button usually has the mouse over it too.
  if (isDown()) {
    DrawEdge(Painter, Face, clBtnShadow(), clBtnHighlight());
    // The caption moves one pixel right and down along with the sunken edge.
    TextShift = QPoint(1, 1);
  } else if (underMouse()) {
    DrawEdge(Painter, Face, clBtnHighlight(), clBtnShadow());
  }

  Painter.setPen(palette().color(QPalette::WindowText));
  Painter.drawText(Face.translated(TextShift), Qt::AlignCenter, text());
}
