// A flat button: filled with the button face and without a frame while idle,
// a raised one-pixel edge while the mouse is over it and a sunken one while
// it is pressed. It never takes the focus and is no tab stop.
#pragma once

#include "Control.h"
#include "Keys.h"

#include <functional>
#include <string>

class TSpeedButton : public TControl {
public:
  explicit TSpeedButton(TControl* Parent);

  void SetCaption(const std::string& Caption);
  // The button's own shortcut, a key of its window's.
  void SetShortCut(const TKeys& Keys);
  // A click as a key makes it: the button shows itself pressed a moment.
  void ClickByKey();

  std::function<void()> OnClick;

  std::intptr_t Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                        bool& Handled) override;

protected:
  void Paint(HDC__* Dc) override;

private:
  void Click();
  void SetLook(bool NowHot, bool NowDown);
  bool MouseOver(std::intptr_t LParam) const;

  std::string CaptionText;
  bool Hot = false;
  bool Down = false;
};
