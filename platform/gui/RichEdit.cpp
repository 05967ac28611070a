// Qt's text edit reads back its paragraphs, not its visual lines, and has no
// signal for a mouse press; both are added here.
#include "RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "Application.h"

TRichEdit::TRichEdit(QWidget* Parent) : QTextEdit(Parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setFrameStyle(QFrame::NoFrame);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::NoContextMenu);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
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
  KeepsExact = false;
  setPlainText(QString::fromStdString(Text));
}

void TRichEdit::SetText(const std::string& Text, std::optional<std::string> Exact) {
  SetText(Text);
  KeepsExact = true;
  KeptExact = std::move(Exact);
}

std::optional<std::string> TRichEdit::ExactText(const std::string& Unbroken) const {
  return KeepsExact ? KeptExact : Unbroken;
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
  QTextEdit::mousePressEvent(Event);
  const QPoint At = Event->position().toPoint();
  Application->HandleEvent(
      [&] { emit MouseDown(this, Event->button(), Event->modifiers(), At.x(), At.y()); });
}
