// The processors a file's reading may use, and the threads of this process
// that read or hash a file right now. A second thread for a file is worth it
// only while a processor is left for it: where every one is taken (both files
// of a Compare on two), it would only take turns with a hash, its own or
// another file's.
#pragma once

#include "UsableProcessors.h"

#include <optional>

// Counts one thread among the process-wide busy readers for as long as it
// lives.
class TBusyReader {
public:
  // Counts the calling thread whether or not a processor is left for it: a
  // file's own reading always goes on.
  TBusyReader();
  // A count for a second thread of a file, only while one of Usable
  // processors is left for it.
  static std::optional<TBusyReader> IfProcessorSpare(unsigned Usable);
  // More busy readers than Usable processors.
  static bool Oversubscribed(unsigned Usable);

  ~TBusyReader();
  TBusyReader(TBusyReader&& Other) noexcept;
  TBusyReader& operator=(TBusyReader&&) = delete;
  TBusyReader(const TBusyReader&) = delete;
  TBusyReader& operator=(const TBusyReader&) = delete;

private:
  struct TAlreadyCounted {};
  explicit TBusyReader(TAlreadyCounted) {}
  bool Counted = true;
};
