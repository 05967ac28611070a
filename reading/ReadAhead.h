// A file's digest with its next block read on a second thread while this one
// hashes the block before: the kernel's copy of the file beside the hash
// instead of before it. Only where a processor is spare for the second
// thread; elsewhere the reads stay on this one, as HashStream makes them.
#pragma once

#include "StreamDigest.h"

#include <string>

class TStream;

// The digest text of the whole stream, as StreamDigestText(Stream, Sender,
// OnProgress, 0, 0) gives it, with the same blocks, checks, errors and
// progress calls.
std::string DigestTextReadingAhead(TStream& Stream, void* Sender, TDigestProgress OnProgress);
