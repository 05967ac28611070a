// The file dialog's detailed listing with every size, type and date whole:
// Qt sizes those columns once, for sample texts narrower than what it shows
// (a size in KiB, a date with its year and seconds), and cuts the rest short,
// while the name column keeps far more room than names need.
#pragma once

class QFileDialog;

// Makes the dialog's size, type and date columns as wide as their widest
// entry, in the listing's font at the current scale, whenever the dialog
// shows another folder or its entries change; the name column takes the rest.
// Widens the dialog, to no more than WidestWidth, so that the name column
// keeps the room it had beside entries of the widest usual size, type and
// date. A size of one byte reads "1 byte". Called once the dialog has its icon provider and its
// size, before it is placed and shown.
void KeepColumnsReadable(QFileDialog& Dialog, int WidestWidth);
