/*
 * Tracks a mouse drag in three steps: a press picks the control and fixes the starting point and
 * the upper limit, moves only redraw the line, and a release ends the drag and has the parent laid
 * out again. ResizedControl is set only during a drag, so the later handlers ignore a press that
 * found no control.
 */
#include "Splitter.h"

#include "Align.h"
#include "Colors.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

// The line is the parent's child, as the splitter would clip it to its own width.
TSplitter::TSplitter(QWidget* Parent) : QWidget(Parent), Line(new QWidget(Parent)) {
  setCursor(Qt::SplitHCursor);
  Line->hide();
  Line->setAutoFillBackground(true);
  QPalette LinePalette = Line->palette();
  LinePalette.setColor(QPalette::Window, clWindowFrame());
  Line->setPalette(LinePalette);
}

QWidget* TSplitter::ControlToResize() const {
  for (QWidget* Sibling : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // QRect::right() is the last pixel inside: a control at x 0, 200 wide, gives 199 and matches a
    // splitter at 200.
    if (Sibling != this && GetAlign(*Sibling) == TAlign::alLeft &&
        Sibling->geometry().right() + 1 == x()) {
      return Sibling;
    }
  }
  return nullptr;
}

int TSplitter::SizeFor(const QPoint& GlobalPosition) const {
  // With StartSize 200, StartX 500 and MaxSize 400, a pointer at 800 gives 400; one at 320 gives
  // 20, hence 0.
  const int Size = std::min(StartSize + GlobalPosition.x() - StartX, MaxSize);
  return Size <= MinSize ? 0 : Size;
}

void TSplitter::ShowLine(int Size) {
  Line->setGeometry(ResizedControl->x() + Size, y(), width(), height());
  Line->raise();
  Line->show();
}

void TSplitter::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) {
    return;
  }
  ResizedControl = ControlToResize();
  if (!ResizedControl) {
    return;
  }
  // The room is what the left control and the client-aligned rest share.
  int Room = parentWidget()->contentsRect().width();
  for (QWidget* Sibling : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (Sibling != ResizedControl && GetAlign(*Sibling) == TAlign::alLeft) {
      Room -= Sibling->width();
    }
  }
  StartX = Event->globalPosition().toPoint().x();
  StartSize = ResizedControl->width();
  MaxSize = Room - MinSize;
  ShowLine(StartSize);
  // Without the grab, Esc would go to whichever widget has the focus.
  grabKeyboard();
}

void TSplitter::mouseMoveEvent(QMouseEvent* Event) {
  if (Dragging()) {
    ShowLine(SizeFor(Event->globalPosition().toPoint()));
  }
}

void TSplitter::mouseReleaseEvent(QMouseEvent* Event) {
  if (!Dragging() || Event->button() != Qt::LeftButton) {
    return;
  }
  // EndDrag clears ResizedControl, so the pointer is copied first.
  QWidget* Control = ResizedControl;
  const int Size = SizeFor(Event->globalPosition().toPoint());
  EndDrag();
  Control->resize(Size, Control->height());
  AlignControls(*parentWidget());
}

void TSplitter::keyPressEvent(QKeyEvent* Event) {
  if (Dragging() && Event->key() == Qt::Key_Escape) {
    EndDrag();
    return;
  }
  QWidget::keyPressEvent(Event);
}

void TSplitter::EndDrag() {
  ResizedControl = nullptr;
  Line->hide();
  releaseKeyboard();
}
