// A read-only, borderless text box that wraps lines wider than itself,
// breaking long words where it must. Its whole text reads back as its visual
// lines, each followed by CR LF, keeping every character of the content; an
// empty box reads back as the empty string.
//
// Its focus shows, as a frame inside its edges, only once a key has been
// pressed in its window, and hides again when the mouse is pressed in a box:
// a window used by the mouse alone looks as if no box had the focus. Its
// context menu offers only what reads the text: Copy and Select All.
#pragma once

#include "Colors.h"
#include "Keys.h"

#include <QTextEdit>

#include <functional>
#include <optional>
#include <string>

class TRichEdit : public QTextEdit {
  Q_OBJECT

public:
  explicit TRichEdit(QWidget* Parent);

  std::string Text() const;
  void SetText(const std::string& Text);
  // Shows Text and keeps beside it the exact bytes it stands for, which a box
  // cannot always show as they are (a line break, bytes that are not UTF-8);
  // nullopt records that they were lost before they reached us.
  void SetText(const std::string& Text, std::optional<std::string> Exact);
  // What the box's text, read back with its line breaks removed, stands for:
  // the exact bytes kept with it, or else that text itself. SetText(Text)
  // drops the kept bytes, so they always belong to the text shown.
  std::optional<std::string> ExactText(const std::string& Unbroken) const;

  // Shown muted while the box is empty, in place of a text: why it is empty;
  // or, set after a text, under it: a remark on it. It is no part of the
  // text; a screen reader reads it as the box's description. Any text set
  // takes it away.
  void SetNote(const QString& Note);
  void SetNote(const std::string& Note) { SetNote(QString::fromStdString(Note)); }
  // Muted and slanted, or plain: how the text set next looks.
  void SetMuted(bool Muted);
  // Part way from the text's colour to the box's: what is not the box's
  // content, and still easy to read.
  QColor MutedColor() const;

  // A text taller than the box shows its last lines: for a path, the line
  // with the file's name rather than those of the folders above it.
  void SetShowsLastLines(bool ShowsLast) { ShowsLastLines = ShowsLast; }

  void SetColor(const TColor& Color);
  void SetVerticalScrollBar(bool WhenNeeded);
  // Paints the box at once, not when the event loop next gets to it.
  void Repaint();

  // The handlers of MouseDown and KeyDown as the window's rules take them.
  std::function<void()> OnMouseDown;
  std::function<void(TKey Key, TShiftState Shift)> OnKeyDown;

signals:
  // A press of any mouse button in the text area (not on the scroll bar),
  // run under the application's event guard.
  void MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                 int Y);
  // A key pressed while the box has the focus, run under the application's
  // event guard before the box itself sees the key.
  void KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);

protected:
  bool event(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

private:
  void NoteKeyPressed(int Key);
  void ShowLastLines();
  void HideLineCutAtTheTop();

  QString NoteText;
  bool ShowsLastLines = false;
  bool KeepsExact = false;
  std::optional<std::string> KeptExact;
};
