// A read-only, borderless text box that wraps lines wider than itself,
// breaking long words where it must. Its whole text reads back as its visual
// lines, each followed by CR LF, keeping every character of the content; an
// empty box reads back as the empty string.
#pragma once

#include "Colors.h"

#include <QTextEdit>

#include <string>

class TRichEdit : public QTextEdit {
  Q_OBJECT

public:
  explicit TRichEdit(QWidget* Parent);

  std::string Text() const;
  void SetText(const std::string& Text);

  void SetColor(const TColor& Color);
  void SetVerticalScrollBar(bool WhenNeeded);
  // Paints the box at once, not when the event loop next gets to it.
  void Repaint();

signals:
  // A press of any mouse button in the text area (not on the scroll bar),
  // run under the application's event guard.
  void MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                 int Y);

protected:
  void mousePressEvent(QMouseEvent* Event) override;
};
