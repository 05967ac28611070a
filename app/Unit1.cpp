#include "Unit1.h"

#include "Application.h"
#include "DroppedFileNames.h"
#include "ErrorTexts.h"
#include "LocalFileName.h"
#include "NamesNoFile.h"
#include "StreamErrors.h"

#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QTextCharFormat>

#include <algorithm>
#include <array>
#include <string>

TfmMain* fmMain = nullptr;

namespace {

// Joins the visual lines a box reads back as into the one line they show.
std::string WithoutLineBreaks(std::string Text) {
  std::erase(Text, '\n');
  std::erase(Text, '\r');
  return Text;
}

// What a path box names, read back as one line; a name that cannot be told
// from another stands for an error, raised when its turn to be read comes.
TPairFile FileOf(const TRichEdit& PathBox) {
  const std::string Shown = WithoutLineBreaks(PathBox.Text());
  const std::optional<std::string> Path = PathBox.ExactText(Shown);
  if (!Path) {
    return std::make_exception_ptr(EFOpenError(Shown, NameNotTellable()));
  }
  return *Path;
}

// A digest box's text, plain; or muted and slanted, so that how far a read
// has come is never taken for a digest.
void SetBoxText(TRichEdit& Box, const std::string& Text, bool Muted = false) {
  QTextCharFormat Format;
  if (Muted) {
    Format.setForeground(Box.MutedColor());
    Format.setFontItalic(true);
  }
  // The box keeps the format of what it held for what it is given next.
  Box.setCurrentCharFormat(Format);
  Box.SetText(Text);
}

// Why a Compare leaves a digest box empty, so that an empty box is not read
// as a file that could not be copied whole.
QString NoFileReason(TNoFile Why) {
  switch (Why) {
  case TNoFile::Missing:
    return QStringLiteral("No file at this path");
  case TNoFile::Folder:
    return QStringLiteral("A folder, not a file");
  case TNoFile::Blank:
    return QStringLiteral("No file chosen");
  }
  return {};
}

// A read that lasts is where a user looks for a way out: it says which key
// that is.
void ShowProgress(TRichEdit& Box, std::int64_t Read, std::int64_t Size) {
  const QString Done =
      Size > 0 ? QStringLiteral("%1 %").arg(std::min<std::int64_t>(100, Read * 100 / Size))
               : QLocale().formattedDataSize(Read);
  SetBoxText(
      Box,
      (QStringLiteral("Reading\u2026 ") + Done + QStringLiteral(" \u2013 Esc stops")).toStdString(),
      true);
}

// Under each of two equal digests of files whose bytes differ: the verdict
// is "No Match!" although the digests read the same.
const QString SameDigestOtherBytesNote = QStringLiteral("Same MD5, but the bytes differ");

} // namespace

TfmMain::~TfmMain() {
  if (Running) {
    EndCompare();
  }
}

// The one guard of the window's ways in that start something: a press, a
// key or a click that opens the selection or starts a Compare, and a drag or
// a drop. During a Compare each is refused, not kept for after it; Esc and
// Exit start nothing and are not held back.
bool TfmMain::WhenIdle(const std::function<void()>& Action) {
  if (Comparing()) {
    return false;
  }
  Action();
  return true;
}

void TfmMain::SelectFiles() {
  OpenDialog1->SetTitle("Select " + GroupBox1->Caption());
  if (!OpenDialog1->Execute()) {
    return;
  }
  SetPath(*RichEdit1, OpenDialog1->Chosen());

  OpenDialog1->SetTitle("Select " + GroupBox2->Caption());
  if (!OpenDialog1->Execute()) {
    return;
  }
  SetPath(*RichEdit2, OpenDialog1->Chosen());
}

// A path chosen or dropped, whichever way it comes.
void TfmMain::SetPath(TRichEdit& Box, const TShownFileName& Name) {
  Box.SetText(Name.Text, Name.Bytes);
  ClearComparison();
}

// Digests and a verdict stand only beside the paths they were made from: a
// user who trusts a green band must not take it for files chosen after it.
void TfmMain::ClearComparison() {
  Label1->hide();
  Label2->hide();
  SetBoxText(*RichEdit3, "");
  SetBoxText(*RichEdit4, "");
}

void TfmMain::RichEdit1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  WhenIdle([this] { SelectFiles(); });
}

// The keys that open a list or press a button elsewhere open the selection
// here. They take the same road as a press, so that whatever holds a press
// back holds them back too.
void TfmMain::RichEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift) {
  const Qt::KeyboardModifiers Held = Shift & ~Qt::KeypadModifier;
  const bool Opens = (Held == Qt::NoModifier &&
                      (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space)) ||
                     (Held == Qt::AltModifier && Key == Qt::Key_Down);
  if (Opens) {
    RichEdit1MouseDown(Sender, Qt::NoButton, Shift, 0, 0);
  }
}

void TfmMain::SpeedButton1Click(QObject*) {
  WhenIdle([this] { StartCompare(); });
}

void TfmMain::StartCompare() {
  if (IsBlankPath(RichEdit1->Text())) {
    SelectFiles();
  }
  // Hashing can take minutes, and the paths on screen may already be new
  // ones: no verdict or digest of an earlier Compare may stand beside them
  // meanwhile, so all of it leaves the screen before the first read.
  ClearComparison();
  Panel8->repaint();
  RichEdit3->Repaint();
  RichEdit4->Repaint();

  const unsigned Number = ++RunNumber;
  // Called on a reading thread: the event goes to this window's thread, and
  // the run never calls once the window has stopped it.
  Running = std::make_unique<TPairRun>(std::array{FileOf(*RichEdit1), FileOf(*RichEdit2)},
                                       std::nullopt, [this, Number](const TPairEvent& Event) {
                                         QMetaObject::invokeMethod(
                                             this,
                                             [this, Number, Event] {
                                               Application->HandleEvent(
                                                   [&] { CompareEvent(Number, Event); });
                                             },
                                             Qt::QueuedConnection);
                                       });
  StopKey->setEnabled(true);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void TfmMain::CompareEvent(unsigned Number, const TPairEvent& Event) {
  if (Number != RunNumber || !Running) {
    return;
  }
  TRichEdit* const DigestBoxes[] = {RichEdit3, RichEdit4};
  TRichEdit& Box = *DigestBoxes[Event.Which];
  switch (Event.Kind) {
  case TPairEvent::TKind::Progress:
    ShowProgress(Box, Event.Read, Event.Size);
    break;
  case TPairEvent::TKind::Digest:
    SetBoxText(Box, Event.Digest);
    break;
  case TPairEvent::TKind::NoFile:
    SetBoxText(Box, "");
    Box.SetNote(NoFileReason(Event.NoFile));
    break;
  case TPairEvent::TKind::Failed:
    for (int Later = Event.Which; Later < 2; ++Later) {
      SetBoxText(*DigestBoxes[Later], "");
    }
    EndCompare();
    Application->HandleException(Event.Error);
    break;
  case TPairEvent::TKind::Finished: {
    EndCompare();
    const QString Verdict = Event.Match ? QStringLiteral("Match!") : QStringLiteral("No Match!");
    const TColor& VerdictColor = Event.Match ? clGreen : clRed;
    Label1->SetCaption(Verdict);
    Label2->SetCaption(Verdict);
    Label1->show();
    Label1->SetColor(VerdictColor);
    Label2->show();
    Label2->SetColor(VerdictColor);
    if (Event.SameDigestOtherBytes) {
      for (TRichEdit* Digest : DigestBoxes) {
        Digest->SetNote(SameDigestOtherBytesNote);
      }
    }
    break;
  }
  }
}

void TfmMain::EndCompare() {
  Running.reset();
  StopKey->setEnabled(false);
  QGuiApplication::restoreOverrideCursor();
}

void TfmMain::StopCompare() {
  if (!Comparing()) {
    return;
  }
  EndCompare();
  ClearComparison();
}

std::optional<std::vector<std::string>> TfmMain::DroppableFiles(const QMimeData* Data) const {
  const QString UriList = QStringLiteral("text/uri-list");
  if (!Data || !Data->hasFormat(UriList)) {
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> Files =
      DroppedFileNames(Data->data(UriList).toStdString());
  if (!Files || Files->empty() || Files->size() > 2 ||
      std::any_of(Files->begin(), Files->end(), NamesFolder)) {
    return std::nullopt;
  }
  return Files;
}

TRichEdit* TfmMain::PathBoxAt(const QPoint& At) const {
  const QWidget* Under = childAt(At);
  for (TRichEdit* Box : {RichEdit1, RichEdit2}) {
    if (Under && (Under == Box || Box->isAncestorOf(Under))) {
      return Box;
    }
  }
  return nullptr;
}

namespace {

// Only ever a copy: a file manager deletes what it has moved.
bool AcceptAsCopy(QDropEvent& Event) {
  if (!(Event.possibleActions() & Qt::CopyAction)) {
    Event.ignore();
    return false;
  }
  Event.setDropAction(Qt::CopyAction);
  Event.accept();
  return true;
}

} // namespace

void TfmMain::dragEnterEvent(QDragEnterEvent* Event) {
  Dragged.reset();
  WhenIdle([&] { Dragged = DroppableFiles(Event->mimeData()); });
  if (!Dragged) {
    Event->ignore();
    return;
  }
  AcceptAsCopy(*Event);
}

// A Compare started while the drag goes on refuses it from then on.
void TfmMain::dragMoveEvent(QDragMoveEvent* Event) {
  if (!Dragged || !WhenIdle([&] { AcceptAsCopy(*Event); })) {
    Event->ignore();
  }
}

void TfmMain::dragLeaveEvent(QDragLeaveEvent* Event) {
  Dragged.reset();
  Event->accept();
}

void TfmMain::dropEvent(QDropEvent* Event) {
  Dragged.reset();
  std::optional<std::vector<std::string>> Files;
  WhenIdle([&] { Files = DroppableFiles(Event->mimeData()); });
  if (!Files) {
    Event->ignore();
    return;
  }
  if (AcceptAsCopy(*Event)) {
    const QPoint At = Event->position().toPoint();
    Application->HandleEvent([&] { FormDragDrop(*Files, At); });
  }
}

void TfmMain::FormDragDrop(const std::vector<std::string>& Files, const QPoint& At) {
  WhenIdle([&] {
    if (Files.size() == 2) {
      SetPath(*RichEdit1, ShownFileName(Files[0]));
      SetPath(*RichEdit2, ShownFileName(Files[1]));
      StartCompare();
      return;
    }
    TRichEdit* const Box = PathBoxAt(At);
    SetPath(Box ? *Box : *RichEdit1, ShownFileName(Files.front()));
  });
}

void TfmMain::SpeedButton2Click(QObject*) {
  Application->Terminate();
}
