// What the window's definition sets on any control, whatever its kind.
#pragma once

#include <string>

class QWidget;

// The name tests and a screen reader's tree find the control by.
void SetName(QWidget& Control, const std::string& Name);
// Its place and size within its parent, in the window's own pixels.
void SetBounds(QWidget& Control, int Left, int Top, int Width, int Height);
// What the control shows a user who points at it.
void SetHint(QWidget& Control, const std::string& Hint);
// What a screen reader calls it.
void SetAccessibleName(QWidget& Control, const std::string& Name);
