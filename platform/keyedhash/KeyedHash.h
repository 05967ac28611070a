// A keyed hash of a stream of bytes, from the system's cryptographic
// library: two different streams get equal tags under a key drawn after
// they were made only by a chance too small to matter (each implementation
// says which, and from where).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr std::size_t KeyedHashKeySize = 32;
using TKeyedHashTag = std::array<std::uint8_t, 16>;

class TKeyedHash {
public:
  // Started() is false where the library offers no such hash.
  explicit TKeyedHash(const std::uint8_t (&Key)[KeyedHashKeySize]);
  ~TKeyedHash();
  TKeyedHash(const TKeyedHash&) = delete;
  TKeyedHash& operator=(const TKeyedHash&) = delete;

  bool Started() const { return State != nullptr; }
  // False where the library fails.
  bool Add(const std::uint8_t* Bytes, std::size_t Length);
  // The tag of every byte added; once. False where the library fails.
  bool Final(TKeyedHashTag& Tag);

  struct TState;

private:
  std::unique_ptr<TState> State;
};

// What the keyed hash is and whose, for a user told that it failed
// ("Poly1305 of libcrypto").
const char* KeyedHashName();

// In time that does not depend on where they differ.
bool SameKeyedHashTags(const TKeyedHashTag& One, const TKeyedHashTag& Other);

// Overwrites a secret in a way the compiler may not leave out.
void WipeSecret(void* Bytes, std::size_t Length);
