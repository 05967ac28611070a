// A splitter standing between a left-aligned control and the control that
// fills the rest of the row: it resizes the left one, and the other takes
// what is left. While the button is held a line shows the new boundary; the
// sizes change when the button is released, and Esc cancels the drag. The
// left control keeps at least MinSize pixels and leaves at least MinSize to
// the other; a drag to MinSize or less shuts it completely.
#pragma once

#include <QWidget>

class TSplitter : public QWidget {
public:
  static constexpr int MinSize = 30;

  explicit TSplitter(QWidget* Parent);

  bool Dragging() const { return ResizedControl != nullptr; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  QWidget* Neighbour(int Step) const;
  int SizeFor(const QPoint& GlobalPosition) const;
  void ShowLine(int Size);
  void EndDrag();

  QWidget* Line;
  QWidget* ResizedControl = nullptr;
  int StartX = 0;
  int StartSize = 0;
  int MaxSize = 0;
};
