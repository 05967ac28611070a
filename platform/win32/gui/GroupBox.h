// A captioned group drawn flat, without a visual theme: filled with its
// colour, a one-pixel frame in the window-frame colour from half a text line
// below its top, the caption 8 pixels from the left on the group's colour,
// and a client area one text line plus one pixel down and one pixel in.
#pragma once

#include "Control.h"

#include <string>

class TGroupBox : public TControl {
public:
  explicit TGroupBox(TControl* Parent);

  void SetCaption(const std::string& Caption);
  const std::string& Caption() const { return CaptionText; }

  TRect ClientArea() const override;

protected:
  void Paint(HDC__* Dc) override;

private:
  std::string CaptionText;
};
