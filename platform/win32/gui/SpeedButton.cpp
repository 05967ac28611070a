/*
 * Turns mouse, capture and timer messages into two flags, Hot and Down, which Paint reads to
 * choose the edge and shift the caption. SetLook is the one place that changes them, and it asks
 * for a repaint only when one differs. A mouse click runs OnClick on release over the button; a
 * key click shows the pressed look first and runs OnClick when its timer fires.
 */
#include "SpeedButton.h"

#include "Form.h"

#include <windows.h>

namespace {

constexpr UINT_PTR KeyClickTimer = 1;
// As long as a pressed look takes to be seen.
constexpr UINT KeyClickMilliseconds = 100;

} // namespace

TSpeedButton::TSpeedButton(TControl* Parent) : TControl(Parent) {
  CreateOwnWindow(0, 0);
}

void TSpeedButton::SetCaption(const std::string& Caption) {
  CaptionText = Caption;
  SetWindowTextW(Handle(), WideOf(Caption).c_str());
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TSpeedButton::SetShortCut(const TKeys& Keys) {
  // The handler keeps a bare pointer to this button, so the button must still exist whenever the
  // form runs it.
  Form()->AddWindowKey(Keys, [this] { ClickByKey(); });
}

void TSpeedButton::ClickByKey() {
  SetLook(true, true);
  // Paints at once: a WM_PAINT left waiting behind other messages could use up the 100 ms the look
  // is meant to last.
  UpdateWindow(Handle());
  // Another key press before the timer fires restarts it, as the id is the same, so the two make
  // one click.
  SetTimer(Handle(), KeyClickTimer, KeyClickMilliseconds, nullptr);
}

void TSpeedButton::Click() {
  if (OnClick) {
    RunHandler(OnClick);
  }
}

void TSpeedButton::SetLook(bool NowHot, bool NowDown) {
  if (NowHot != Hot || NowDown != Down) {
    Hot = NowHot;
    Down = NowDown;
    InvalidateRect(Handle(), nullptr, FALSE);
  }
}

bool TSpeedButton::MouseOver(std::intptr_t LParam) const {
  RECT Whole;
  GetClientRect(Handle(), &Whole);
  // The coordinates are signed: 5 pixels left of a button holding the capture, the low word is
  // 0xFFFB, which must read as -5, not 65531.
  const POINT At{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
  return PtInRect(&Whole, At) != 0;
}

std::intptr_t TSpeedButton::Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                                    bool& Handled) {
  switch (Message) {
  case WM_MOUSEMOVE: {
    // Windows sends WM_MOUSELEAVE once per request, so each new entry has to ask again.
    if (!Hot && GetCapture() != Handle()) {
      TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, Handle(), 0};
      TrackMouseEvent(&Track);
    }
    // A button held elsewhere and brought over this one presses nothing, so
    // it shows no edge; one pressed here and taken off it shows none either.
    const bool Over = MouseOver(LParam);
    const bool Held = (WParam & MK_LBUTTON) != 0;
    SetLook(Over && (!Held || GetCapture() == Handle()), Over && GetCapture() == Handle());
    Handled = true;
    return 0;
  }
  case WM_MOUSELEAVE:
    if (GetCapture() != Handle()) {
      SetLook(false, false);
    }
    Handled = true;
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    SetCapture(Handle());
    SetLook(true, true);
    Handled = true;
    return 0;
  case WM_LBUTTONUP: {
    // Settled before ReleaseCapture, after which GetCapture no longer names this button.
    const bool Clicked = GetCapture() == Handle() && MouseOver(LParam);
    ReleaseCapture();
    SetLook(MouseOver(LParam), false);
    if (Clicked) {
      Click();
    }
    Handled = true;
    return 0;
  }
  case WM_CAPTURECHANGED:
    SetLook(Hot, false);
    return 0;
  case WM_TIMER:
    if (WParam == KeyClickTimer) {
      // A timer repeats until it is killed; without this, one key press would click every 100 ms.
      KillTimer(Handle(), KeyClickTimer);
      POINT At;
      GetCursorPos(&At);
      ScreenToClient(Handle(), &At);
      SetLook(MouseOver(MAKELPARAM(At.x, At.y)), false);
      Click();
      Handled = true;
    }
    return 0;
  default:
    return TControl::Message(Message, WParam, LParam, Handled);
  }
}

void TSpeedButton::Paint(HDC__* Dc) {
  FillWithColor(Dc);
  RECT Whole;
  GetClientRect(Handle(), &Whole);
  if (Down) {
    DrawEdge(Dc, &Whole, BDR_SUNKENOUTER, BF_RECT);
  } else if (Hot) {
    DrawEdge(Dc, &Whole, BDR_RAISEDINNER, BF_RECT);
  }
  RECT Text = Whole;
  if (Down) {
    OffsetRect(&Text, 1, 1);
  }
  const std::wstring Caption = WideOf(CaptionText);
  const HGDIOBJ Before = SelectObject(Dc, FontHandle());
  SetTextColor(Dc, Font().Color.Rgb());
  SetBkMode(Dc, TRANSPARENT);
  DrawTextW(Dc, Caption.c_str(), static_cast<int>(Caption.size()), &Text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(Dc, Before);
}
