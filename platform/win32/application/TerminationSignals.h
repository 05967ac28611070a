// What ends the program from outside it: on Windows the session's end and a
// console's Ctrl+C or closing, each as the main form's closing would.
#pragma once

void EndOnTerminationSignals();
