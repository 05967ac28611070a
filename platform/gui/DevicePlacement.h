// Placing a top-level window in device pixels. Qt places windows in layout
// pixels, which on a screen scaled by a fraction (150%) cannot name every
// device pixel: a centred window's halves come out rounded up. Nor does Qt
// know, before a window is shown, the frame the window manager will put
// around it, so a rule meant for the whole frame would be applied to the
// inner window alone.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The screen's whole area in device pixels.
QRect DeviceGeometry(const QScreen& Screen);

// The window's size in device pixels, as Qt makes its native window.
QSize DeviceSize(const QWidget& Window);

// The frame the window manager will draw around the window, in device
// pixels, as it reports it; none for a frameless window, off X, or where the
// window manager does not say.
QMargins FrameExtents(QWidget& Window);

// Places the window so that the top left corner of its frame, of the given
// extents, stands at the given place in device pixels of the desktop, on
// the given screen. On X the place is exact once the window is shown; off X
// it is as near as layout pixels allow.
void MoveFrameTo(QWidget& Window, const QScreen& Screen, QPoint DeviceTopLeft,
                 const QMargins& Extents);
