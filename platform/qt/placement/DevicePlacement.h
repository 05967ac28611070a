// Placing a top-level window in device pixels. Qt places windows in layout
// pixels, which on a screen scaled by a fraction (150%) cannot name every
// device pixel: a centred window's halves come out rounded up. Nor does Qt
// know, before a window is shown, the frame the window manager will put
// around it, so a rule meant for the whole frame would be applied to the
// inner window alone.
#pragma once

class QScreen;
class QWidget;

// Places the window, frame and all, on the screen: centred from left to
// right, with its top at 1/VerticalShare of the height it leaves free (2
// centres it), the halves and thirds rounded down, and never above or left
// of the screen's corner. Called before the window is shown. On X the place
// is exact in device pixels and follows the frame the window manager
// finally draws, which may differ from the one it announced; off X it is as
// near as layout pixels allow.
void PlaceFrameOnScreen(QWidget& Window, const QScreen& Screen, int VerticalShare);
