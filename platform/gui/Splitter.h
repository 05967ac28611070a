// A left-aligned splitter that resizes the control to its left; the
// client-aligned control beyond it takes the rest. While the button is held a
// line shows the new boundary; the sizes change when the button is released,
// and Esc cancels the drag. The left control keeps at least MinSize pixels
// and leaves at least MinSize to the right; a drag to MinSize or less shuts
// it completely.
#pragma once

#include <QWidget>

class TSplitter : public QWidget {
public:
  static constexpr int MinSize = 30;

  explicit TSplitter(QWidget* Parent);

  bool Dragging() const { return ResizedControl != nullptr; }
  // The line shown while dragging, for those who check where it stands.
  const QWidget& DragLine() const { return *Line; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  QWidget* ControlToResize() const;
  int SizeFor(const QPoint& GlobalPosition) const;
  void ShowLine(int Size);
  void EndDrag();

  QWidget* Line;
  QWidget* ResizedControl = nullptr;
  int StartX = 0;
  int StartSize = 0;
  int MaxSize = 0;
};
