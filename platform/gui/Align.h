// How a control sits in its parent's client area, in the manner of the
// original window definitions: stacked at the top, at the left, or filling
// what the others leave.
#pragma once

class QWidget;

enum class TAlign { alNone, alTop, alLeft, alClient };

// Takes effect when the parent is next aligned: when the window is first
// shown, and whenever a container is resized. Until then the control keeps
// the position it was given, which decides its place among its peers.
void SetAlign(QWidget& Control, TAlign Align);
TAlign GetAlign(const QWidget& Control);

// Places the aligned children of Parent within its contents rectangle, then
// does the same inside every child. Top-aligned children stack in the order
// of their tops, left-aligned ones in the order of their lefts; of two at the
// same place, the one that ends first (a shut one) comes first.
void AlignControls(QWidget& Parent);
