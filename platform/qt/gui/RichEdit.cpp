// Qt's text edit reads back its paragraphs, not its visual lines, and has no
// signal for a mouse press or a key; these are added here, with a focus
// frame that shows only while the keyboard is in use and a menu that
// cannot edit.
#include "RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

#include "Form.h"
#include "ToolkitKeys.h"
#include "ToolkitText.h"

namespace {

// Wide enough to be seen at a glance, and inside the margin around the text,
// so that it never covers a character.
constexpr int FocusFrameWidth = 2;

// Whether the keyboard is in use in the box's window: a key pressed in a box,
// whether the box or the window takes it, or a focus moved by the keyboard
// (Tab, Shift+Tab) marks the window, a mouse press in a box clears the mark.
// The mark is ours, kept on the window. Qt's own (Qt::WA_KeyboardFocusChange)
// is set alongside, so that what Qt draws agrees, but Qt clears it as it sees
// fit: Qt 6.11 does while the window is inactive, so that a box came back
// from a file dialog chosen by keys without its frame.
constexpr const char* KeyboardInUseMark = "velistoKeyboardInUse";

bool KeyboardInUse(const QWidget& Box) {
  return Box.window()->property(KeyboardInUseMark).toBool();
}

void SetKeyboardInUse(QWidget& Box, bool InUse) {
  Box.window()->setProperty(KeyboardInUseMark, InUse);
  Box.window()->setAttribute(Qt::WA_KeyboardFocusChange, InUse);
}

bool IsModifierKey(int Key) {
  switch (Key) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Meta:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
  case Qt::Key_CapsLock:
  case Qt::Key_NumLock:
    return true;
  default:
    return false;
  }
}

} // namespace

TRichEdit::TRichEdit(QWidget* Parent) : QTextEdit(Parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setFrameStyle(QFrame::NoFrame);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
  // Nothing can be dropped into a box that cannot be edited: what is dropped
  // on it goes to its window.
  setAcceptDrops(false);
  document()->setDocumentMargin(2);
}

std::string TRichEdit::Text() const {
  QString Whole;
  QTextDocument* Document = document();
  if (Document->isEmpty()) {
    return {};
  }
  for (QTextBlock Block = Document->begin(); Block.isValid(); Block = Block.next()) {
    // Makes sure the block has been laid out at the box's current width.
    Document->documentLayout()->blockBoundingRect(Block);
    const QTextLayout* Layout = Block.layout();
    const QString BlockText = Block.text();
    const int Lines = Layout->lineCount();
    for (int I = 0; I < Lines; ++I) {
      // Each line runs up to where the next begins, so blanks at a wrap point
      // stay in the text whichever line the layout gives them to.
      const int Start = Layout->lineAt(I).textStart();
      const int End = I + 1 < Lines ? Layout->lineAt(I + 1).textStart() : BlockText.size();
      Whole += BlockText.mid(Start, End - Start);
      Whole += QStringLiteral("\r\n");
    }
  }
  return Whole.toStdString();
}

void TRichEdit::SetText(const std::string& Text) {
  SetNote(QString());
  KeepsExact = false;
  setPlainText(QString::fromStdString(Text));
  ShowLastLines();
}

void TRichEdit::ShowLastLines() {
  if (!ShowsLastLines) {
    return;
  }
  QTextCursor End(document());
  End.movePosition(QTextCursor::End);
  setTextCursor(End);
  ensureCursorVisible();
  // Down to the margin below the last line as well.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TRichEdit::SetText(const std::string& Text, std::optional<std::string> Exact) {
  SetText(Text);
  KeepsExact = true;
  KeptExact = std::move(Exact);
}

std::optional<std::string> TRichEdit::ExactText(const std::string& Unbroken) const {
  return KeepsExact ? KeptExact : Unbroken;
}

void TRichEdit::SetNote(const QString& Note) {
  if (Note == NoteText) {
    return;
  }
  NoteText = Note;
  setAccessibleDescription(Note);
  viewport()->update();
}

QColor TRichEdit::MutedColor() const {
  const QColor Ink = palette().color(QPalette::Text);
  const QColor Paper = palette().color(QPalette::Base);
  const auto Between = [](int From, int To) { return (From * 3 + To * 2) / 5; };
  return {Between(Ink.red(), Paper.red()), Between(Ink.green(), Paper.green()),
          Between(Ink.blue(), Paper.blue())};
}

void TRichEdit::SetMuted(bool Muted) {
  QTextCharFormat Format;
  if (Muted) {
    Format.setForeground(MutedColor());
    Format.setFontItalic(true);
  }
  setCurrentCharFormat(Format);
}

void TRichEdit::SetColor(const TColor& Color) {
  QPalette Palette = palette();
  Palette.setColor(QPalette::Base, Color);
  setPalette(Palette);
}

void TRichEdit::SetVerticalScrollBar(bool WhenNeeded) {
  setVerticalScrollBarPolicy(WhenNeeded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TRichEdit::Repaint() {
  viewport()->repaint();
}

void TRichEdit::mousePressEvent(QMouseEvent* Event) {
  SetKeyboardInUse(*this, false);
  viewport()->update();
  QTextEdit::mousePressEvent(Event);
  const QPoint At = Event->position().toPoint();
  RunHandlerOf(*this, [&] {
    emit MouseDown(this, Event->button(), Event->modifiers(), At.x(), At.y());
    if (OnMouseDown) {
      OnMouseDown();
    }
  });
}

void TRichEdit::NoteKeyPressed(int Key) {
  if (!IsModifierKey(Key) && !KeyboardInUse(*this)) {
    SetKeyboardInUse(*this, true);
    viewport()->update();
  }
}

// A key the window takes as a shortcut (Ctrl+Return, Esc during a Compare)
// never comes to the box as a key press; Qt offers it to the box first, as
// an override it may claim, and that is where it is seen.
bool TRichEdit::event(QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride) {
    NoteKeyPressed(static_cast<QKeyEvent*>(Event)->key());
  }
  return QTextEdit::event(Event);
}

void TRichEdit::keyPressEvent(QKeyEvent* Event) {
  const int Key = Event->key();
  const Qt::KeyboardModifiers Shift = Event->modifiers();
  NoteKeyPressed(Key);
  RunHandlerOf(*this, [&] {
    emit KeyDown(this, Key, Shift);
    if (OnKeyDown) {
      OnKeyDown(KeyOf(Key), ShiftOf(Shift));
    }
  });
  // The other common key for a menu; Qt itself answers only the menu key.
  if (Key == Qt::Key_F10 && (Shift & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    const QPoint At = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent Menu(QContextMenuEvent::Keyboard, At, mapToGlobal(At), Shift);
    contextMenuEvent(&Menu);
    return;
  }
  QTextEdit::keyPressEvent(Event);
}

void TRichEdit::focusInEvent(QFocusEvent* Event) {
  QTextEdit::focusInEvent(Event);
  switch (Event->reason()) {
  case Qt::TabFocusReason:
  case Qt::BacktabFocusReason:
  case Qt::ShortcutFocusReason:
    SetKeyboardInUse(*this, true);
    break;
  default:
    break;
  }
  viewport()->update();
}

void TRichEdit::focusOutEvent(QFocusEvent* Event) {
  QTextEdit::focusOutEvent(Event);
  viewport()->update();
}

void TRichEdit::paintEvent(QPaintEvent* Event) {
  QTextEdit::paintEvent(Event);
  if (ShowsLastLines) {
    HideLineCutAtTheTop();
  }
  if (!NoteText.isEmpty()) {
    // Where the text would stand, or under the text where there is one, in
    // the style of what is not a content.
    QPainter Painter(viewport());
    QFont Slanted = font();
    Slanted.setItalic(true);
    const int Margin = static_cast<int>(document()->documentMargin());
    QRect Where = viewport()->rect().adjusted(Margin, Margin, -Margin, -Margin);
    if (!document()->isEmpty()) {
      // Lighter than the text it remarks on, so the two are not read as one;
      // as tall, so that it reads as easily. (The box's font is sized in
      // pixels: it has no point size to scale.)
      Slanted.setBold(false);
      Where.setTop(static_cast<int>(document()->size().height()) - Margin -
                   verticalScrollBar()->value());
    }
    Painter.setFont(Slanted);
    Painter.setPen(MutedColor());
    Painter.drawText(Where, Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, NoteText);
  }
  if (!hasFocus() || !KeyboardInUse(*this)) {
    return;
  }
  QPainter Painter(viewport());
  const QRect Inside = viewport()->rect();
  const int W = FocusFrameWidth;
  for (const QRect& Side : {QRect(Inside.left(), Inside.top(), Inside.width(), W),
                            QRect(Inside.left(), Inside.bottom() - W + 1, Inside.width(), W),
                            QRect(Inside.left(), Inside.top(), W, Inside.height()),
                            QRect(Inside.right() - W + 1, Inside.top(), W, Inside.height())}) {
    Painter.fillRect(Side, clWindowText);
  }
}

// A box scrolled to its last lines may show the bottom of the line above
// them at its top, under the group's caption: a sliver of letters that reads
// as nothing. It is covered with the box's own colour.
void TRichEdit::HideLineCutAtTheTop() {
  const int Scrolled = verticalScrollBar()->value();
  if (Scrolled == 0) {
    return;
  }
  int CutBottom = 0;
  for (QTextBlock Block = document()->begin(); Block.isValid(); Block = Block.next()) {
    const QTextLayout* Layout = Block.layout();
    for (int Index = 0; Layout != nullptr && Index < Layout->lineCount(); ++Index) {
      const QTextLine Line = Layout->lineAt(Index);
      const qreal Top = Layout->position().y() + Line.y() - Scrolled;
      const qreal Bottom = Top + Line.height();
      if (Top < 0 && Bottom > 0) {
        CutBottom = static_cast<int>(std::ceil(Bottom));
      }
    }
  }
  if (CutBottom > 0) {
    QPainter Painter(viewport());
    Painter.fillRect(QRect(0, 0, viewport()->width(), CutBottom), palette().color(QPalette::Base));
  }
}

// A new width wraps the text anew, and may push its last line out of sight.
void TRichEdit::resizeEvent(QResizeEvent* Event) {
  QTextEdit::resizeEvent(Event);
  if (ShowsLastLines) {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }
}

// Scrolling moves what is already painted, the frame along with the text.
void TRichEdit::scrollContentsBy(int Dx, int Dy) {
  QTextEdit::scrollContentsBy(Dx, Dy);
  if (hasFocus() && KeyboardInUse(*this)) {
    viewport()->update();
  }
}

void TRichEdit::contextMenuEvent(QContextMenuEvent* Event) {
  Event->accept();
  // A box that answers a press of any mouse button answers the right one
  // with that alone; its menu comes from the keyboard.
  if (Event->reason() == QContextMenuEvent::Mouse &&
      (OnMouseDown || isSignalConnected(QMetaMethod::fromSignal(&TRichEdit::MouseDown)))) {
    return;
  }
  QMenu Menu(this);
  // Qt's menu, in Qt's words, reads in their direction, not the window's.
  Menu.setLayoutDirection(ToolkitDirectionOf(*this));
  // Qt's own words for these actions, as its text boxes' menus have them in
  // the user's language; where Qt has no translation, ours.
  QAction* Copy = Menu.addAction(ToolkitText("QWidgetTextControl", "&Copy", "&Copy"));
  Copy->setShortcut(QKeySequence::Copy);
  Copy->setEnabled(textCursor().hasSelection());
  connect(Copy, &QAction::triggered, this, &QTextEdit::copy);
  QAction* SelectAll =
      Menu.addAction(ToolkitText("QWidgetTextControl", "Select All", "Select &All"));
  SelectAll->setShortcut(QKeySequence::SelectAll);
  SelectAll->setEnabled(!document()->isEmpty());
  connect(SelectAll, &QAction::triggered, this, &QTextEdit::selectAll);
  Menu.exec(Event->globalPos());
}
