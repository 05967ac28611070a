// Bytes in memory as a stream, so that tests can hash exactly the bytes they
// made. It can also behave as files do: report a size other than the bytes it
// holds (the kernel's status files report 0 or 4096, a file may shrink or grow
// after its size was taken), say that its size is nominal, and hand out at
// most so many bytes a read (as a pipe or a slow device may).
#pragma once

#include "Stream.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMemoryStream final : public TStream {
public:
  explicit TMemoryStream(std::vector<std::uint8_t> Bytes) : Bytes(std::move(Bytes)) {}

  // Size() reports this instead of the bytes held.
  TMemoryStream& Reporting(std::int64_t Size, bool Nominal = false) {
    Reported = Size;
    NominalSize = Nominal;
    return *this;
  }
  // Each Read hands out at most this many bytes.
  TMemoryStream& ReadingAtMost(std::int64_t Count) {
    Chunk = Count;
    return *this;
  }

  std::int64_t Size() override { return Reported.value_or(Held()); }
  std::int64_t Position() override { return Pos; }
  void Seek(std::int64_t Position) override { Pos = Position; }
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::string Name() const override { return "memory stream"; }
  bool SizeIsNominal() const override { return NominalSize; }

private:
  std::int64_t Held() const { return static_cast<std::int64_t>(Bytes.size()); }

  std::vector<std::uint8_t> Bytes;
  std::optional<std::int64_t> Reported;
  bool NominalSize = false;
  std::int64_t Chunk = INT64_MAX;
  std::int64_t Pos = 0;
};
