// Event handler types of the controls, after the original platform's.
#pragma once

#include <Qt>

#include <functional>

class QObject;

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;
