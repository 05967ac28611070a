// A file opened for the length of the object, through the system's own
// file calls.
#pragma once

#include "Stream.h"

#include <cstdint>
#include <string>

// The open mode every file is hashed with: read access, with the sharing
// that lets others only read the file. POSIX systems have no sharing modes
// (see the mode bits below): others may still write to a file while it is
// hashed there. Windows keeps it: a file another program has open for
// writing is not opened.
inline constexpr std::uint16_t ReadSharedForReading = 0x20;

class TFileStream final : public TStream {
public:
  // Mode bits 0-1: access (0 read, 1 write, 2 read and write, 3 fails);
  // bits 4-7: sharing (0-4; above 4 fails; no effect on POSIX systems).
  // Opens an existing regular file only, without blocking; raises EFOpenError.
  // FileName is UTF-8 on Windows.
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
  // A descriptor on POSIX systems, a HANDLE on Windows; -1 is neither.
  std::intptr_t Handle = -1;
  bool NominalSize = false;
};
