// How a control sits in its parent: stacked at the top, at the left, or
// filling what the others leave. Qt's box layouts keep it there.
#pragma once

class QWidget;

enum class TAlign { alNone, alTop, alLeft, alClient };

// Takes effect when the window is first shown. Until then the control keeps
// the position and size it was given; the position decides its place among
// its peers and the size its fixed height (alTop) or width (alLeft).
void SetAlign(QWidget& Control, TAlign Align);

// Lays out the aligned children of Parent and of every control inside it,
// each parent with one box layout: its edge-aligned children in the order of
// their positions, then the one that fills the rest. A parent that has a box
// layout of its own keeps its margins.
void AlignControls(QWidget& Parent);
