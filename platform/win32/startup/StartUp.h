// The start-up sequence, the first thing the program does. On Windows the
// window asks nothing of its process before it starts: what it is aware of
// (each monitor's dots per inch, long paths) its manifest declares.
#pragma once

#include "ToolkitArguments.h"

TToolkitArguments PrepareStartUp(const char* ProgramName);
