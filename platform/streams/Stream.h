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
  // True where Size() says nothing of how many bytes there are (the kernel's
  // status files report 0 or 4096 whatever they hold), so that data ending
  // before it is no fault. Sizes are real unless a stream says otherwise.
  virtual bool SizeIsNominal() const { return false; }

  // Reads until Count bytes are in or the data ends; returns how many were read.
  std::int64_t ReadUpTo(void* Buffer, std::int64_t Count);
};
