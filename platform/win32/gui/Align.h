// How a control sits in its parent: stacked at the top, at the left, or
// filling what the others leave.
#pragma once

class TControl;

enum class TAlign { alNone, alTop, alLeft, alClient };

// Takes effect when the window is first shown, and again whenever a
// splitter moves: the position given decides a control's place among its
// peers and its size its fixed height (alTop) or width (alLeft).
void SetAlign(TControl& Control, TAlign Align);
