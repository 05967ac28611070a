// Qt's keys and modifiers as the window's rules name them, and back.
#pragma once

#include "Keys.h"

#include <QKeySequence>

TKey KeyOf(int QtKey);
// The keypad is dropped: it is where a key is, not a modifier held.
TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers);
QKeySequence SequenceOf(const TKeys& Keys);
