// The window's colours: the named colours of its definition, and the system
// colours, which stand for what the user's Windows settings make of them
// when the window is drawn.
#pragma once

#include <cstdint>

struct TColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  // One of the system's colour indexes (COLOR_WINDOW and so on), or -1 for
  // the colour given.
  int System = -1;

  // As GDI takes it (a COLORREF).
  std::uint32_t Rgb() const;
};

inline constexpr TColor clYellow{255, 255, 0};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clSkyBlue{166, 202, 240};
inline constexpr TColor clMoneyGreen{192, 220, 192};
inline constexpr TColor clGreen{0, 128, 0};
inline constexpr TColor clNavy{0, 0, 128};

inline constexpr TColor clWindow{0, 0, 0, 5};      // COLOR_WINDOW
inline constexpr TColor clWindowText{0, 0, 0, 8};  // COLOR_WINDOWTEXT
inline constexpr TColor clWindowFrame{0, 0, 0, 6}; // COLOR_WINDOWFRAME
inline constexpr TColor clBtnFace{0, 0, 0, 15};    // COLOR_BTNFACE

// Part way from one colour to another: 3 parts of Ink to 2 of Paper.
std::uint32_t MutedRgb(std::uint32_t Ink, std::uint32_t Paper);
