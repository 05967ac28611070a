// The application's standard error box: the error icon, one OK button, the
// caption and the message.
#pragma once

#include <QString>

#include <functional>

class QMessageBox;

// When set, called with the prepared box instead of running it, so that tests
// can see what would be shown without a modal loop.
inline std::function<void(QMessageBox&)> ErrorBoxHook;

void ShowErrorBox(const QString& Caption, const QString& Message);
