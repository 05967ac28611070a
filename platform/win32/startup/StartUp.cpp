/*
 * Builds the arguments directly in the caller's object, as they cannot be copied.
 */
#include "StartUp.h"

TToolkitArguments PrepareStartUp(const char* ProgramName) {
  return TToolkitArguments(ProgramName);
}
