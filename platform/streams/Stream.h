// A readable, seekable byte stream: what the digest routines need of a file.
#pragma once

#include <cstdint>
#include <string>

class TStream {
public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  virtual std::int64_t Size() = 0;
  virtual std::int64_t Position() = 0;
  virtual void Seek(std::int64_t Position) = 0;
  // Reads up to Count bytes; returns how many were read, 0 at the end.
  // Raises EReadError when the device fails.
  virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
  // What error messages call this stream (a file's full path, for instance).
  virtual std::string Name() const = 0;

  // Reads exactly Count bytes or raises EReadError naming the stream, so that
  // a caller never goes on with bytes that were not read.
  void ReadBuffer(void* Buffer, std::int64_t Count);
  // Reads until Count bytes are in or the data ends; returns how many were read.
  std::int64_t ReadUpTo(void* Buffer, std::int64_t Count);
  // Raises the EReadError of data that ended after Done of the Count bytes due.
  [[noreturn]] void RaiseDataEnded(std::int64_t Done, std::int64_t Count) const;
};
