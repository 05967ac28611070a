// A plain container without bevels, filled with its colour; without a colour
// of its own it shows the button face.
#pragma once

#include "Control.h"

class TPanel : public TControl {
public:
  explicit TPanel(TControl* Parent);
};
