// The key of one Compare's check of the files' bytes, drawn afresh from the
// kernel's random source for each Compare, so that no file made before the
// Compare began can have been made to pass it. It is never stored, shown or
// written: it lives in this object alone and is wiped with it.
#pragma once

#include "KernelRandom.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

// No key could be drawn: there is then no verdict.
class EContentKey : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TContentKey {
public:
  static constexpr std::size_t Size = 32;

  // Raises EContentKey where the kernel gives no random bytes; Call stands
  // in for the kernel's call in tests.
  static TContentKey Draw(TRandomCall Call = nullptr);

  ~TContentKey();
  TContentKey(const TContentKey&) = delete;
  TContentKey& operator=(const TContentKey&) = delete;
  TContentKey(TContentKey&& Other) noexcept;
  TContentKey& operator=(TContentKey&&) = delete;

  const std::uint8_t* Bytes() const { return Key.data(); }

private:
  TContentKey() = default;
  std::array<std::uint8_t, Size> Key{};
};
