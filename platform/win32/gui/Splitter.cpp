/*
 * Drags a boundary while the controls stay where they are. Pressing the button finds the two
 * neighbours and records the start of the drag, moving only places the line, and releasing sets
 * the left control's width and realigns the row. A drag is on exactly while Resized is set;
 * EndDrag clears it for a release, a cancel and a lost capture alike.
 */
#include "Splitter.h"

#include "Form.h"

#include <windows.h>

#include <algorithm>

namespace {

// The boundary a drag would leave: a bar in the window-frame colour.
class TSplitterLine : public TControl {
public:
  explicit TSplitterLine(TControl* Parent) : TControl(Parent) {
    CreateOwnWindow(0, 0);
    SetColor(clWindowFrame);
    Hide();
  }
};

} // namespace

TSplitter::TSplitter(TControl* Parent) : TControl(Parent), Line(new TSplitterLine(Parent)) {
  CreateOwnWindow(0, 0);
}

void TSplitter::Paint(HDC__* Dc) {
  RECT Whole;
  GetClientRect(Handle(), &Whole);
  SetDCBrushColor(Dc, Parent()->Color().Rgb());
  FillRect(Dc, &Whole, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

int TSplitter::SizeFor(int ScreenX) const {
  // With a left width of 200 and 400 beside it, MaxSize is 570: a move that unscales to +100 gives
  // 300, +500 stops at 570, and -175 gives 25, which becomes 0.
  const int Size = std::min(StartSize + Unscaled(ScreenX - StartX), MaxSize);
  return Size <= MinSize ? 0 : Size;
}

void TSplitter::ShowLine(int Size) {
  Line->SetPlace({Resized->Bounds().Left + Size, Bounds().Top, Bounds().Width, Bounds().Height});
  SetWindowPos(Line->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Line->Show();
  UpdateWindow(Line->Handle());
}

void TSplitter::EndDrag() {
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
  // its handler would otherwise find the drag still on and end it again.
  Resized = nullptr;
  Line->Hide();
  Form()->SetDragging(nullptr);
  if (GetCapture() == Handle()) {
    ReleaseCapture();
  }
}

std::intptr_t TSplitter::Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                                 bool& Handled) {
  switch (Message) {
  case WM_SETCURSOR:
    if (!Form()->Busy()) {
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      Handled = true;
      return TRUE;
    }
    break;
  case WM_LBUTTONDOWN: {
    TControl* Left = nullptr;
    TControl* Rest = nullptr;
    for (const auto& Peer : Parent()->Children()) {
      // Several controls may be left-aligned; the one to resize ends exactly where this splitter
      // begins, such as left 0 and width 200 against a splitter at 200.
      if (Peer->Align() == TAlign::alLeft && Peer.get() != this &&
          Peer->Bounds().Left + Peer->Bounds().Width == Bounds().Left) {
        Left = Peer.get();
      } else if (Peer->Align() == TAlign::alClient) {
        Rest = Peer.get();
      }
    }
    Handled = true;
    if (!Left || !Rest) {
      return 0;
    }
    POINT At;
    GetCursorPos(&At);
    Resized = Left;
    StartX = At.x;
    StartSize = Left->Bounds().Width;
    MaxSize = Left->Bounds().Width + Rest->Bounds().Width - MinSize;
    SetCapture(Handle());
    Form()->SetDragging(this);
    ShowLine(StartSize);
    return 0;
  }
  case WM_MOUSEMOVE:
    if (Dragging()) {
      POINT At;
      GetCursorPos(&At);
      ShowLine(SizeFor(At.x));
    }
    Handled = true;
    return 0;
  case WM_LBUTTONUP:
    if (Dragging()) {
      POINT At;
      GetCursorPos(&At);
      // Taken before EndDrag, which clears Resized.
      TControl* Control = Resized;
      const int Size = SizeFor(At.x);
      EndDrag();
      const TRect Was = Control->Bounds();
      Control->SetPlace({Was.Left, Was.Top, Size, Was.Height});
      Parent()->Realign();
    }
    Handled = true;
    return 0;
  case WM_CAPTURECHANGED:
    if (Dragging() && reinterpret_cast<HWND>(LParam) != Handle()) {
      EndDrag();
    }
    return 0;
  default:
    break;
  }
  return TControl::Message(Message, WParam, LParam, Handled);
}
