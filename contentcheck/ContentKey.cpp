/*
 * Draws a key into an object that wipes its bytes when destroyed or moved from.
 */
#include "ContentKey.h"

#include "ErrorTexts.h"

#include <algorithm>
#include <stdexcept>

TContentKey TContentKey::Draw(TFillRandom Fill) {
  TContentKey Drawn;
  try {
    Fill(Drawn.Key, Size);
  } catch (const std::runtime_error& Error) {
    throw EContentKey(NoRandomKey(Error.what()));
  }
  return Drawn;
}

TContentKey::~TContentKey() {
  WipeSecret(Key, Size);
}

TContentKey::TContentKey(TContentKey&& Other) noexcept {
  std::copy_n(Other.Key, Size, Key);
  // Moving leaves one live copy of the key, not two.
  WipeSecret(Other.Key, Size);
}
