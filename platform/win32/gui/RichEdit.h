// A read-only, borderless rich edit box that wraps lines wider than itself,
// breaking long words where it must. Its whole text reads back as its visual
// lines, each followed by CR LF; an empty box reads back as the empty string.
//
// Its focus shows, as Windows' focus rectangle inside its edges, only once a
// key has been used in its window, and hides again when the mouse is pressed
// in a box. It shows no caret: nothing in it can be edited. Its menu offers
// only what reads the text: Copy and Select All.
#pragma once

#include "Control.h"
#include "Keys.h"

#include <functional>
#include <optional>
#include <string>

class TRichEdit : public TControl {
public:
  explicit TRichEdit(TControl* Parent);

  std::string Text() const;
  void SetText(const std::string& Text);
  // Shows Text and keeps beside it the exact bytes it stands for; nullopt
  // records that they were lost before they reached us.
  void SetText(const std::string& Text, std::optional<std::string> Exact);
  // What the box's text, read back with its line breaks removed, stands for:
  // the exact bytes kept with it, or else that text itself.
  std::optional<std::string> ExactText(const std::string& Unbroken) const;

  // Shown muted while the box is empty, in place of a text; or, set after a
  // text, under it. A screen reader reads it as the box's description. Any
  // text set takes it away.
  void SetNote(const std::string& Note);
  // Muted and slanted, or plain: how the text set next looks.
  void SetMuted(bool Muted) { MutedText = Muted; }
  void SetShowsLastLines(bool ShowsLast) { ShowsLastLines = ShowsLast; }
  void SetColor(const TColor& Color);
  void SetVerticalScrollBar(bool WhenNeeded);

  std::function<void()> OnMouseDown;
  std::function<void(TKey Key, TShiftState Shift)> OnKeyDown;

  std::intptr_t Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                        bool& Handled) override;

private:
  void ApplyLook();
  void PaintNoteAndFocus();
  void ShowMenu(std::intptr_t LParam);

  std::string NoteText;
  bool MutedText = false;
  bool ShowsLastLines = false;
  bool KeepsExact = false;
  std::optional<std::string> KeptExact;
};
