// How a control sits in its parent's client area, in the manner of the
// original window definitions: stacked at the top, at the left, or filling
// what the others leave.
#pragma once

class QWidget;

enum class TAlign { alNone, alTop, alLeft, alClient };

// Sets the control's alignment and realigns its parent.
void SetAlign(QWidget& Control, TAlign Align);
TAlign GetAlign(const QWidget& Control);

// Places the aligned children of Parent within its contents rectangle, then
// does the same inside every child. Top-aligned children stack in the order
// of their tops, left-aligned ones in the order of their lefts.
void AlignControls(QWidget& Parent);
