// How many processors the calling thread may run on.
#pragma once

// As the scheduler tells it; one where it cannot be told. Asked afresh each
// time, so that a thread bound to fewer processors is judged by them.
unsigned UsableProcessors();
