#pragma once

#include <QString>

// The title an application has when none is set: the program file's name
// without its folder and from its first full stop on, capitalised ("velisto"
// and "/opt/VELISTO.bin" both give "Velisto").
QString DefaultTitle(const QString& ProgramFile);
