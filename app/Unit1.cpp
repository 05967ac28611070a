#include "Unit1.h"

#include "Application.h"
#include "NamesNoFile.h"
#include "StreamDigest.h"
#include "StreamErrors.h"

#include <algorithm>
#include <string>

TfmMain* fmMain = nullptr;

namespace {

// Drops every leading and trailing character whose code is 32 or below.
std::string Trim(const std::string& Text) {
  const auto Kept = [](char C) { return static_cast<unsigned char>(C) > 32; };
  const auto First = std::find_if(Text.begin(), Text.end(), Kept);
  const auto Last = std::find_if(Text.rbegin(), Text.rend(), Kept).base();
  return First < Last ? std::string(First, Last) : std::string();
}

// Joins the visual lines a box reads back as into the one line they show.
std::string WithoutLineBreaks(std::string Text) {
  std::erase(Text, '\n');
  std::erase(Text, '\r');
  return Text;
}

bool IsDigestText(const std::string& Text) {
  return Text.size() == 32 && std::all_of(Text.begin(), Text.end(), [](char C) {
           return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F');
         });
}

// A path box's file goes to its digest box, which Compare has emptied, shown
// at once so that the first digest is on screen while the second file is
// hashed. A path that names no file, or a file that fails, leaves the box
// empty, so an earlier file's digest never takes part.
void UpdateDigestBox(const TRichEdit& PathBox, TRichEdit& DigestBox) {
  const std::string Shown = WithoutLineBreaks(PathBox.Text());
  const std::optional<std::string> Path = PathBox.ExactText(Shown);
  if (!Path) {
    throw EFOpenError(Shown, "Its name is not valid UTF-8, and more than one name in its folder "
                             "reads the same");
  }
  if (NamesNoFile(*Path)) {
    return;
  }
  DigestBox.SetText(FileDigestText(*Path, ReadSharedForReading));
  DigestBox.Repaint();
}

} // namespace

void TfmMain::SelectFiles() {
  OpenDialog1->SetTitle("Select " + GroupBox1->Caption());
  if (!OpenDialog1->Execute()) {
    return;
  }
  RichEdit1->SetText(OpenDialog1->FileName(), OpenDialog1->ExactFileName());
  ClearComparison();

  OpenDialog1->SetTitle("Select " + GroupBox2->Caption());
  if (!OpenDialog1->Execute()) {
    return;
  }
  RichEdit2->SetText(OpenDialog1->FileName(), OpenDialog1->ExactFileName());
}

// Digests and a verdict stand only beside the paths they were made from: a
// user who trusts a green band must not take it for files chosen after it.
void TfmMain::ClearComparison() {
  Label1->hide();
  Label2->hide();
  RichEdit3->SetText("");
  RichEdit4->SetText("");
}

void TfmMain::RichEdit1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  SelectFiles();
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
  if (Trim(RichEdit1->Text()).empty()) {
    SelectFiles();
  }
  // Hashing can take minutes, and the paths on screen may already be new
  // ones: no verdict or digest of an earlier Compare may stand beside them
  // meanwhile, so all of it leaves the screen before the first read.
  Label1->hide();
  Label2->hide();
  RichEdit3->SetText("");
  RichEdit4->SetText("");
  Panel8->repaint();
  RichEdit3->Repaint();
  RichEdit4->Repaint();

  UpdateDigestBox(*RichEdit1, *RichEdit3);
  UpdateDigestBox(*RichEdit2, *RichEdit4);

  const std::string First = WithoutLineBreaks(RichEdit3->Text());
  const std::string Second = WithoutLineBreaks(RichEdit4->Text());
  // Two empty boxes are two files that could not be hashed, not two equal
  // digests: "Match!" is said only of digests that were computed.
  const bool Match = IsDigestText(First) && First == Second;
  const QString Verdict = Match ? QStringLiteral("Match!") : QStringLiteral("No Match!");
  const TColor& VerdictColor = Match ? clGreen : clRed;

  Label1->SetCaption(Verdict);
  Label2->SetCaption(Verdict);
  Label1->show();
  Label1->SetColor(VerdictColor);
  Label2->show();
  Label2->SetColor(VerdictColor);
}

void TfmMain::SpeedButton2Click(QObject*) {
  Application->Terminate();
}
