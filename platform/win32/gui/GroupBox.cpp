/*
 * Draws the group in a window of its own: Paint fills it, frames it, then writes the caption over
 * the frame's top edge.
 */
#include "GroupBox.h"

#include <windows.h>

TGroupBox::TGroupBox(TControl* Parent) : TControl(Parent) {
  CreateOwnWindow(WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void TGroupBox::SetCaption(const std::string& Caption) {
  CaptionText = Caption;
  SetWindowTextW(Handle(), WideOf(Caption).c_str());
  InvalidateRect(Handle(), nullptr, TRUE);
}

TRect TGroupBox::ClientArea() const {
  const int Line = TextLineHeight(Font());
  // With a line of 16 in a 200 by 100 group this gives {1, 17, 198, 82}, which leaves the bottom
  // and right pixel to the frame.
  return {1, Line + 1, Bounds().Width - 2, Bounds().Height - Line - 2};
}

void TGroupBox::Paint(HDC__* Dc) {
  FillWithColor(Dc);
  RECT Whole;
  GetClientRect(Handle(), &Whole);
  RECT Frame = Whole;
  Frame.top = Scaled(TextLineHeight(Font()) / 2);
  SetDCBrushColor(Dc, clWindowFrame.Rgb());
  FrameRect(Dc, &Frame, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));

  const std::wstring Text = WideOf(CaptionText);
  const HGDIOBJ Before = SelectObject(Dc, FontHandle());
  SetTextColor(Dc, Font().Color.Rgb());
  SetBkColor(Dc, Color().Rgb());
  // The opaque background hides the stretch of frame behind the caption.
  SetBkMode(Dc, OPAQUE);
  TextOutW(Dc, Scaled(8), 0, Text.c_str(), static_cast<int>(Text.size()));
  SelectObject(Dc, Before);
}
