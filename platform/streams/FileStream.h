// A file opened for the length of the object, on POSIX descriptors.
#pragma once

#include "Stream.h"

#include <cstdint>
#include <string>

// The open mode every file is hashed with: read access, with the sharing
// that would let others only read the file. The sharing has no effect on
// this platform (see the mode bits below): others may still write to a file
// while it is hashed.
inline constexpr std::uint16_t ReadSharedForReading = 0x20;

class TFileStream final : public TStream {
public:
  // Mode bits 0-1: access (0 read, 1 write, 2 read and write, 3 fails);
  // bits 4-7: sharing (0-4; above 4 fails; no effect on this platform).
  // Opens an existing regular file only, without blocking; raises EFOpenError.
  // An open or a read that signals interrupt is tried again a few times in a
  // row, then fails with the system's message like any other failure.
  TFileStream(const std::string& FileName, std::uint16_t Mode);
  ~TFileStream() override;

  std::int64_t Size() override;
  std::int64_t Position() override;
  void Seek(std::int64_t Position) override;
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::string Name() const override { return FullName; }
  bool SizeIsNominal() const override { return NominalSize; }

private:
  std::string FullName;
  int Handle = -1;
  bool NominalSize = false;
};
