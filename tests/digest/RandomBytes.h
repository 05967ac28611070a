// Reproducible test contents: the same seed gives the same bytes every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

inline std::vector<std::uint8_t> RandomBytes(std::mt19937& Generator, std::size_t Length) {
  std::vector<std::uint8_t> Bytes(Length);
  for (auto& Byte : Bytes) {
    Byte = static_cast<std::uint8_t>(Generator());
  }
  return Bytes;
}

inline std::vector<std::uint8_t> RandomBytes(std::size_t Length, unsigned Seed) {
  std::mt19937 Generator(Seed);
  return RandomBytes(Generator, Length);
}
