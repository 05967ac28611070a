// The key of one Compare's check of the files' bytes, drawn afresh from the
// system's random source for each Compare, so that no file made before the
// Compare began can have been made to pass it. It is never stored, shown or
// written: it lives in this object alone and is wiped with it.
#pragma once

#include "KeyedHash.h"
#include "RandomBytes.h"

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
  static constexpr std::size_t Size = KeyedHashKeySize;

  // Raises EContentKey where the system gives no random bytes; Fill stands
  // in for the system's source in tests.
  static TContentKey Draw(TFillRandom Fill = FillRandom);

  ~TContentKey();
  TContentKey(const TContentKey&) = delete;
  TContentKey& operator=(const TContentKey&) = delete;
  TContentKey(TContentKey&& Other) noexcept;
  TContentKey& operator=(TContentKey&&) = delete;

  const std::uint8_t (&Bytes() const)[Size] { return Key; }

private:
  TContentKey() = default;
  std::uint8_t Key[Size] = {};
};
