/*
 * Translates keys and modifiers between Qt's codes and the window's own, both ways through the
 * same two tables, so a pair added there serves key events and shortcuts alike.
 */
#include "ToolkitKeys.h"

#include <array>
#include <utility>

namespace {

constexpr std::array KeyCodes{
    std::pair{TKey::Return, Qt::Key_Return}, std::pair{TKey::Enter, Qt::Key_Enter},
    std::pair{TKey::Space, Qt::Key_Space},   std::pair{TKey::Down, Qt::Key_Down},
    std::pair{TKey::Escape, Qt::Key_Escape}, std::pair{TKey::Q, Qt::Key_Q},
    std::pair{TKey::W, Qt::Key_W},
};

constexpr std::array Modifiers{
    std::pair{ssShift, Qt::ShiftModifier},
    std::pair{ssCtrl, Qt::ControlModifier},
    std::pair{ssAlt, Qt::AltModifier},
    std::pair{ssMeta, Qt::MetaModifier},
};

} // namespace

TKey KeyOf(int QtKey) {
  for (const auto& [Key, Code] : KeyCodes) {
    if (Code == QtKey) {
      return Key;
    }
  }
  // Any key without a pair ends here, so different keys can no longer be told apart.
  return TKey::Other;
}

TShiftState ShiftOf(Qt::KeyboardModifiers Held) {
  TShiftState Shift = ssNone;
  for (const auto& [State, Modifier] : Modifiers) {
    // Ctrl+Shift held gives ssShift | ssCtrl; a modifier without a pair is dropped.
    if (Held & Modifier) {
      Shift |= State;
    }
  }
  return Shift;
}

QKeySequence SequenceOf(const TKeys& Keys) {
  Qt::KeyboardModifiers Held;
  for (const auto& [State, Modifier] : Modifiers) {
    if (Keys.Shift & State) {
      Held |= Modifier;
    }
  }
  for (const auto& [Key, Code] : KeyCodes) {
    if (Key == Keys.Key) {
      return QKeySequence(QKeyCombination(Held, Code));
    }
  }
  // A key without a pair, such as Other, gives an empty sequence, even with modifiers set.
  return {};
}
