// The application's standard error box: the error icon, one OK button, the
// program's title as its caption, and the error's message.
#pragma once

#include "ErrorMessage.h"

#include <QString>

// The title an application has when none is set: the program file's name
// without its folder and from its first full stop on, capitalised ("velisto"
// and "/opt/VELISTO.bin" both give "Velisto").
QString DefaultTitle(const QString& ProgramFile);

void ShowErrorBox(const QString& Caption, const QString& Message);
