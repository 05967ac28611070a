/*
 * Keeps a label's window as large as its caption: SetCaption and DpiChanged both measure again
 * through FitCaption, and Paint draws with the same font from the top left corner.
 */
#include "Label.h"

#include <windows.h>

TLabel::TLabel(TControl* Parent) : TControl(Parent) {
  CreateOwnWindow(0, 0);
}

void TLabel::SetCaption(const std::string& Caption) {
  CaptionText = Caption;
  SetWindowTextW(Handle(), WideOf(Caption).c_str());
  FitCaption();
  InvalidateRect(Handle(), nullptr, TRUE);
  // A hidden label changes its name silently; Show announces it later.
  if (Visible()) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
  }
}

// Sized in the window's pixels from the caption as drawn at the current dpi.
void TLabel::FitCaption() {
  const std::wstring Text = WideOf(CaptionText);
  HDC Dc = GetDC(Handle());
  const HGDIOBJ Before = SelectObject(Dc, FontHandle());
  SIZE Extent{};
  GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
  TEXTMETRICW Metrics{};
  GetTextMetricsW(Dc, &Metrics);
  SelectObject(Dc, Before);
  ReleaseDC(Handle(), Dc);
  // Place is kept unscaled, so the measured pixels are converted back. The height comes from the
  // font, so an empty caption has no width but still one line's height.
  SetPlace({Bounds().Left, Bounds().Top, Unscaled(Extent.cx), Unscaled(Metrics.tmHeight)});
}

void TLabel::DpiChanged() {
  TControl::DpiChanged();
  FitCaption();
}

void TLabel::Show() {
  SetVisible(true);
  NotifyWinEvent(EVENT_OBJECT_SHOW, Handle(), OBJID_WINDOW, CHILDID_SELF);
}

void TLabel::Paint(HDC__* Dc) {
  FillWithColor(Dc);
  const std::wstring Text = WideOf(CaptionText);
  const HGDIOBJ Before = SelectObject(Dc, FontHandle());
  SetTextColor(Dc, Font().Color.Rgb());
  SetBkMode(Dc, TRANSPARENT);
  TextOutW(Dc, 0, 0, Text.c_str(), static_cast<int>(Text.size()));
  SelectObject(Dc, Before);
}
