#include "Colors.h"

#include <windows.h>

std::uint32_t TColor::Rgb() const {
  return System >= 0 ? GetSysColor(System) : RGB(Red, Green, Blue);
}

std::uint32_t MutedRgb(std::uint32_t Ink, std::uint32_t Paper) {
  const auto Between = [](int From, int To) { return (From * 3 + To * 2) / 5; };
  return RGB(Between(GetRValue(Ink), GetRValue(Paper)), Between(GetGValue(Ink), GetGValue(Paper)),
             Between(GetBValue(Ink), GetBValue(Paper)));
}
