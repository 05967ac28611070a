// Qt's splitter owns the controls it splits and shuts one by rules of its
// own; this one keeps the row's drag rules beside a row that a box layout
// places.
#include "Splitter.h"

#include "Colors.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>

TSplitter::TSplitter(QWidget* Parent) : QWidget(Parent), Line(new QWidget(Parent)) {
  setCursor(Qt::SplitHCursor);
  Line->hide();
  Line->setAutoFillBackground(true);
  QPalette LinePalette = Line->palette();
  LinePalette.setColor(QPalette::Window, clWindowFrame);
  Line->setPalette(LinePalette);
}

// The control just before (Step -1) or after (Step 1) the splitter in its row.
QWidget* TSplitter::Neighbour(int Step) const {
  const QLayout* Row = parentWidget()->layout();
  const QLayoutItem* Item = Row ? Row->itemAt(Row->indexOf(this) + Step) : nullptr;
  return Item ? Item->widget() : nullptr;
}

int TSplitter::SizeFor(const QPoint& GlobalPosition) const {
  const int Size = std::min(StartSize + GlobalPosition.x() - StartX, MaxSize);
  return Size <= MinSize ? 0 : Size;
}

void TSplitter::ShowLine(int Size) {
  Line->setGeometry(ResizedControl->x() + Size, y(), width(), height());
  Line->raise();
  Line->show();
}

void TSplitter::mousePressEvent(QMouseEvent* Event) {
  QWidget* Left = Neighbour(-1);
  QWidget* Rest = Neighbour(1);
  if (Event->button() != Qt::LeftButton || !Left || !Rest) {
    return;
  }
  ResizedControl = Left;
  StartX = Event->globalPosition().toPoint().x();
  StartSize = Left->width();
  MaxSize = Left->width() + Rest->width() - MinSize;
  ShowLine(StartSize);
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
  QWidget* Control = ResizedControl;
  const int Size = SizeFor(Event->globalPosition().toPoint());
  EndDrag();
  Control->setFixedWidth(Size);
  parentWidget()->layout()->activate();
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
