#include "Unit1.h"

#include "Application.h"
#include "DataSizeText.h"
#include "ErrorTexts.h"
#include "LocalFileName.h"
#include "NamesNoFile.h"
#include "StreamErrors.h"

#include <algorithm>
#include <array>
#include <optional>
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
  // The box keeps the look of what it held for what it is given next.
  Box.SetMuted(Muted);
  Box.SetText(Text);
}

// Why a Compare leaves a digest box empty, so that an empty box is not read
// as a file that could not be copied whole.
std::string NoFileReason(TNoFile Why) {
  switch (Why) {
  case TNoFile::Missing:
    return "No file at this path";
  case TNoFile::Folder:
    return "A folder, not a file";
  case TNoFile::Blank:
    return "No file chosen";
  }
  return {};
}

// A read that lasts is where a user looks for a way out: it says which key
// that is.
void ShowProgress(TRichEdit& Box, std::int64_t Read, std::int64_t Size) {
  const std::string Done =
      Size > 0 ? std::to_string(std::min<std::int64_t>(100, Read * 100 / Size)) + " %"
               : DataSizeText(Read);
  SetBoxText(Box, "Reading\u2026 " + Done + " \u2013 Esc stops", true);
}

// Under each of two equal digests of files whose bytes differ: the verdict
// is "No Match!" although the digests read the same.
const std::string SameDigestOtherBytesNote = "Same MD5, but the bytes differ";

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
  OpenDialog1->SetTitle("Select " + FirstFileCaption);
  if (!OpenDialog1->Execute()) {
    return;
  }
  SetPath(*RichEdit1, OpenDialog1->Chosen());

  OpenDialog1->SetTitle("Select " + SecondFileCaption);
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
  Label1->Hide();
  Label2->Hide();
  SetBoxText(*RichEdit3, "");
  SetBoxText(*RichEdit4, "");
}

void TfmMain::RichEdit1MouseDown() {
  WhenIdle([this] { SelectFiles(); });
}

// The keys that open a list or press a button elsewhere open the selection
// here. They take the same road as a press, so that whatever holds a press
// back holds them back too.
void TfmMain::RichEdit1KeyDown(TKey Key, TShiftState Shift) {
  const bool Opens =
      (Shift == ssNone && (Key == TKey::Return || Key == TKey::Enter || Key == TKey::Space)) ||
      (Shift == ssAlt && Key == TKey::Down);
  if (Opens) {
    RichEdit1MouseDown();
  }
}

void TfmMain::SpeedButton1Click() {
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
  Panel8->Repaint();
  RichEdit3->Repaint();
  RichEdit4->Repaint();

  const unsigned Number = ++RunNumber;
  // Called on a reading thread: the event goes to this window's thread, and
  // the run never calls once the window has stopped it.
  Running =
      std::make_unique<TPairRun>(std::array{FileOf(*RichEdit1), FileOf(*RichEdit2)}, std::nullopt,
                                 [this, Number](const TPairEvent& Event) {
                                   Post([this, Number, Event] { CompareEvent(Number, Event); });
                                 });
  StopKey->SetEnabled(true);
  BeginBusy();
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
    const char* const Verdict = Event.Match ? "Match!" : "No Match!";
    const TColor& VerdictColor = Event.Match ? clGreen : clRed;
    Label1->SetCaption(Verdict);
    Label2->SetCaption(Verdict);
    Label1->Show();
    Label1->SetColor(VerdictColor);
    Label2->Show();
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
  StopKey->SetEnabled(false);
  EndBusy();
}

void TfmMain::StopCompare() {
  if (!Comparing()) {
    return;
  }
  EndCompare();
  ClearComparison();
}

// A drag is taken only while the window is idle, and only of one or two
// files: a folder or three files have no place in it.
bool TfmMain::FormDragOver(const std::vector<std::string>& Files) {
  return !Comparing() && !Files.empty() && Files.size() <= 2 &&
         std::none_of(Files.begin(), Files.end(), NamesFolder);
}

TRichEdit* TfmMain::PathBoxAt(const TPoint& At) const {
  for (TRichEdit* Box : {RichEdit1, RichEdit2}) {
    if (IsUnder(At, *Box)) {
      return Box;
    }
  }
  return nullptr;
}

void TfmMain::FormDragDrop(const std::vector<std::string>& Files, const TPoint& At) {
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

void TfmMain::SpeedButton2Click() {
  Application->Terminate();
}
