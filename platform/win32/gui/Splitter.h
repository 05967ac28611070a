// A splitter standing between a left-aligned control and the control that
// fills the rest of the row: it resizes the left one, and the other takes
// what is left. While the button is held a line shows the new boundary; the
// sizes change when the button is released, and Esc cancels the drag. The
// left control keeps at least MinSize pixels and leaves at least MinSize to
// the other; a drag to MinSize or less shuts it completely.
#pragma once

#include "Control.h"

class TSplitter : public TControl {
public:
  static constexpr int MinSize = 30;

  explicit TSplitter(TControl* Parent);

  bool Dragging() const { return Resized != nullptr; }
  void CancelDrag() { EndDrag(); }

  std::intptr_t Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                        bool& Handled) override;

protected:
  // The row's colour shows through it.
  void Paint(HDC__* Dc) override;

private:
  int SizeFor(int ScreenX) const;
  void ShowLine(int Size);
  void EndDrag();

  TControl* Line;
  TControl* Resized = nullptr;
  int StartX = 0;
  int StartSize = 0;
  int MaxSize = 0;
};
