// Bytes in memory as a stream, so that tests can hash exactly the bytes they made.
#pragma once

#include "Stream.h"

#include <cstdint>
#include <vector>

class TMemoryStream final : public TStream {
public:
  explicit TMemoryStream(std::vector<std::uint8_t> Bytes) : Bytes(std::move(Bytes)) {}

  std::int64_t Size() override { return static_cast<std::int64_t>(Bytes.size()); }
  std::int64_t Position() override { return Pos; }
  void Seek(std::int64_t Position) override { Pos = Position; }
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::string Name() const override { return "memory stream"; }

private:
  std::vector<std::uint8_t> Bytes;
  std::int64_t Pos = 0;
};
