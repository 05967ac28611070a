// SIGTERM and SIGINT end the program as "Exit" does, through the event loop.
// Qt has no Unix signal handling: this self-pipe read by a socket notifier is it.
#pragma once

// Once the application object's toolkit is initialized; where the pipe cannot
// be made, the signals keep their default action, which ends the program too.
void EndOnTerminationSignals();
