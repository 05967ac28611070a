// The application's standard error box: the error icon, one OK button, the
// program's title as its caption, and the error's message.
#pragma once

#include <QString>

#include <string>

// The title an application has when none is set: the program file's name
// without its folder and from its first full stop on, capitalised ("velisto"
// and "/opt/VELISTO.bin" both give "Velisto").
QString DefaultTitle(const QString& ProgramFile);

// The text the error box shows for an error's message: a full stop is added
// when the last character's code is above that of the full stop, so a message
// ending in a full stop, a blank or another character of code 46 or below
// stays as it is.
std::string MessageWithFullStop(std::string Message);

void ShowErrorBox(const QString& Caption, const QString& Message);
