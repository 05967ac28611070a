// An opaque label: filled with its colour behind the caption, as wide as the
// caption and one text line high, keeping its top left corner. A screen
// reader reads its caption (its window's text) only while it is shown, and
// hears of it each time it is shown again.
#pragma once

#include "Control.h"

#include <string>

class TLabel : public TControl {
public:
  explicit TLabel(TControl* Parent);

  void SetCaption(const std::string& Caption);
  const std::string& Caption() const { return CaptionText; }
  void Show();
  void Hide() { SetVisible(false); }
  void DpiChanged() override;

protected:
  void Paint(HDC__* Dc) override;

private:
  void FitCaption();
  std::string CaptionText;
};
