/*
 * Translates a key message's virtual key and flags into TKeys, taking the modifiers from the
 * keyboard state, and tells modifier keys from others.
 */
#include "WindowsKeys.h"

#include <windows.h>

TKeys KeysOf(std::uintptr_t WParam, std::intptr_t LParam) {
  TKeys Keys;
  // Both Enter keys send VK_RETURN; bit 24, the extended-key flag, tells them apart.
  const bool Extended = (LParam & (1 << 24)) != 0;
  switch (WParam) {
  case VK_RETURN:
    Keys.Key = Extended ? TKey::Enter : TKey::Return;
    break;
  case VK_SPACE:
    Keys.Key = TKey::Space;
    break;
  case VK_DOWN:
    Keys.Key = TKey::Down;
    break;
  case VK_ESCAPE:
    Keys.Key = TKey::Escape;
    break;
  case 'Q':
    Keys.Key = TKey::Q;
    break;
  case 'W':
    Keys.Key = TKey::W;
    break;
  default:
    Keys.Key = TKey::Other;
    break;
  }
  // The high bit means held down; the low one is only the toggle state, as of Caps Lock.
  const auto Held = [](int Key) { return (GetKeyState(Key) & 0x8000) != 0; };
  Keys.Shift = (Held(VK_SHIFT) ? ssShift : ssNone) | (Held(VK_CONTROL) ? ssCtrl : ssNone) |
               (Held(VK_MENU) ? ssAlt : ssNone) |
               (Held(VK_LWIN) || Held(VK_RWIN) ? ssMeta : ssNone);
  return Keys;
}

bool IsModifierKey(std::uintptr_t VirtualKey) {
  switch (VirtualKey) {
  case VK_SHIFT:
  case VK_CONTROL:
  case VK_MENU:
  case VK_LWIN:
  case VK_RWIN:
  case VK_CAPITAL:
    return true;
  default:
    return false;
  }
}
