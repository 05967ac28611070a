// The keys the window's rules speak of, the same whatever toolkit draws the
// window: each toolkit's controls turn their own key codes into these.
#pragma once

enum class TKey { Other, Return, Enter, Space, Down, Escape, Q, W };

// The modifiers held with a key; the keypad is not one of them, so that its
// Enter is Enter however it is reported.
using TShiftState = unsigned;
inline constexpr TShiftState ssNone = 0;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssCtrl = 2;
inline constexpr TShiftState ssAlt = 4;
inline constexpr TShiftState ssMeta = 8;

// A key with the modifiers it is pressed with, as a shortcut names it.
struct TKeys {
  TKey Key = TKey::Other;
  TShiftState Shift = ssNone;
};
