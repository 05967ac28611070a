// Threads started by Start take no signals, where the system has them.
#pragma once

#include <functional>

void WithSignalsHeldFromNewThreads(const std::function<void()>& Start);
