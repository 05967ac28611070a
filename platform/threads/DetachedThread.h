// A thread that nothing waits for, for reads that may hang in the system.
#pragma once

#include <functional>

// Starts Body on a detached thread; false where none can be made. Nothing
// Body throws leaves the thread. Where the system has signals, the thread
// takes none, so that one meant for the program never interrupts its calls.
bool StartDetachedThread(std::function<void()> Body);
