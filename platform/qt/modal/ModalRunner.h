// How a modal dialog or box is run, and what it returns: how it was closed.
// The application object runs each one, and tests answer for it there; the
// open-file dialog is handed the application object's, as the controls do
// not know it.
#pragma once

#include <functional>

class QDialog;

using TModalRunner = std::function<int(QDialog& Dialog)>;
