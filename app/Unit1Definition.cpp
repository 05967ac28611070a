// The window's definition: every control in the order it is defined, each
// with its parent, alignment, position and size within the parent (left,
// top, width, height), caption, colour, font and other settings; the four
// handlers bound to their controls' events, and StopCompare to Esc.
#include "Unit1.h"

#include "Align.h"
#include "Application.h"
#include "Control.h"
#include "Font.h"

#include <sstream>

namespace {

// A group's caption as a screen reader says it: without the blanks that set
// it off from its frame, and with one blank between its words.
std::string Simplified(const std::string& Caption) {
  std::istringstream Words(Caption);
  std::string Word;
  std::string Result;
  while (Words >> Word) {
    Result += (Result.empty() ? "" : " ") + Word;
  }
  return Result;
}

TFont GroupCaptionFont() {
  return {"Tahoma", -13, true, clNavy};
}
TFont PathFont() {
  return {"Tahoma", -13, true, clWindowText};
}
TFont DigestFont() {
  return {"Tahoma", -16, true, clWindowText};
}
TFont ButtonBandFont() {
  return {"Tahoma", -21, true, clWindowText};
}

} // namespace

TfmMain::TfmMain() {
  SetName(*this, "fmMain");
  SetCaption("Velisto");
  SetBorderless();
  SetProgramIcon();
  SetClientSize(862, 446);
  SetScreenCenter(true);
  SetColor(clWindow);
  ApplyFont(*this, {"MS Sans Serif", -11, false, clWindowText});
  // The controls' handlers run under the application object, which shows an
  // error that leaves one instead of letting it cross the event loop.
  SetHandlerRunner([](const std::function<void()>& Handler) { Application->HandleEvent(Handler); });

  // First row: the two paths.
  Panel1 = new TPanel(this);
  SetName(*Panel1, "Panel1");
  SetBounds(*Panel1, 0, 0, 862, 70);
  SetAlign(*Panel1, TAlign::alTop);

  Splitter1 = new TSplitter(Panel1);
  SetName(*Splitter1, "Splitter1");
  SetBounds(*Splitter1, 428, 0, 3, 70);
  SetAlign(*Splitter1, TAlign::alLeft);

  GroupBox1 = new TGroupBox(Panel1);
  SetName(*GroupBox1, "GroupBox1");
  SetBounds(*GroupBox1, 0, 0, 428, 70);
  SetAlign(*GroupBox1, TAlign::alLeft);
  GroupBox1->SetCaption(FirstFileCaption);
  GroupBox1->SetColor(clYellow);
  ApplyFont(*GroupBox1, GroupCaptionFont());

  Panel2 = new TPanel(GroupBox1);
  SetName(*Panel2, "Panel2");
  SetBounds(*Panel2, 1, 17, 426, 52);
  SetAlign(*Panel2, TAlign::alClient);

  RichEdit1 = new TRichEdit(Panel2);
  SetName(*RichEdit1, "RichEdit1");
  SetBounds(*RichEdit1, 0, 0, 426, 52);
  SetAlign(*RichEdit1, TAlign::alClient);
  RichEdit1->SetColor(clYellow);
  ApplyFont(*RichEdit1, PathFont());
  RichEdit1->SetVerticalScrollBar(true);
  RichEdit1->OnMouseDown = [this] { RichEdit1MouseDown(); };
  RichEdit1->OnKeyDown = [this](TKey Key, TShiftState Shift) { RichEdit1KeyDown(Key, Shift); };

  GroupBox2 = new TGroupBox(Panel1);
  SetName(*GroupBox2, "GroupBox2");
  SetBounds(*GroupBox2, 431, 0, 431, 70);
  SetAlign(*GroupBox2, TAlign::alClient);
  GroupBox2->SetCaption(SecondFileCaption);
  GroupBox2->SetColor(clRed);
  ApplyFont(*GroupBox2, GroupCaptionFont());

  Panel3 = new TPanel(GroupBox2);
  SetName(*Panel3, "Panel3");
  SetBounds(*Panel3, 1, 17, 429, 52);
  SetAlign(*Panel3, TAlign::alClient);

  RichEdit2 = new TRichEdit(Panel3);
  SetName(*RichEdit2, "RichEdit2");
  SetBounds(*RichEdit2, 0, 0, 429, 52);
  SetAlign(*RichEdit2, TAlign::alClient);
  RichEdit2->SetColor(clRed);
  ApplyFont(*RichEdit2, PathFont());
  RichEdit2->SetVerticalScrollBar(true);

  // The "Compare" band.
  Panel4 = new TPanel(this);
  SetName(*Panel4, "Panel4");
  SetBounds(*Panel4, 0, 70, 862, 51);
  SetAlign(*Panel4, TAlign::alTop);
  Panel4->SetColor(clSkyBlue);
  ApplyFont(*Panel4, ButtonBandFont());

  SpeedButton1 = new TSpeedButton(Panel4);
  SetName(*SpeedButton1, "SpeedButton1");
  SetBounds(*SpeedButton1, 208, 8, 449, 41);
  SpeedButton1->SetCaption("Compare");
  SpeedButton1->SetShortCut({TKey::Return, ssCtrl});
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

  // Second row: the two digests.
  Panel5 = new TPanel(this);
  SetName(*Panel5, "Panel5");
  SetBounds(*Panel5, 0, 121, 862, 70);
  SetAlign(*Panel5, TAlign::alTop);

  Splitter3 = new TSplitter(Panel5);
  SetName(*Splitter3, "Splitter3");
  SetBounds(*Splitter3, 428, 0, 3, 70);
  SetAlign(*Splitter3, TAlign::alLeft);

  GroupBox3 = new TGroupBox(Panel5);
  SetName(*GroupBox3, "GroupBox3");
  SetBounds(*GroupBox3, 431, 0, 431, 70);
  SetAlign(*GroupBox3, TAlign::alClient);
  GroupBox3->SetCaption(" Second File MD5  Digest");
  GroupBox3->SetColor(clMoneyGreen);
  ApplyFont(*GroupBox3, GroupCaptionFont());

  Panel6 = new TPanel(GroupBox3);
  SetName(*Panel6, "Panel6");
  SetBounds(*Panel6, 1, 17, 429, 41);
  SetAlign(*Panel6, TAlign::alTop);

  RichEdit4 = new TRichEdit(Panel6);
  SetName(*RichEdit4, "RichEdit4");
  SetBounds(*RichEdit4, 0, 0, 429, 41);
  SetAlign(*RichEdit4, TAlign::alClient);
  RichEdit4->SetColor(clMoneyGreen);
  ApplyFont(*RichEdit4, DigestFont());
  RichEdit4->SetVerticalScrollBar(false);

  GroupBox4 = new TGroupBox(Panel5);
  SetName(*GroupBox4, "GroupBox4");
  SetBounds(*GroupBox4, 0, 0, 428, 70);
  SetAlign(*GroupBox4, TAlign::alLeft);
  GroupBox4->SetCaption(" First File MD5  Digest");
  GroupBox4->SetColor(clMoneyGreen);
  ApplyFont(*GroupBox4, GroupCaptionFont());

  Panel7 = new TPanel(GroupBox4);
  SetName(*Panel7, "Panel7");
  SetBounds(*Panel7, 1, 17, 426, 41);
  SetAlign(*Panel7, TAlign::alTop);

  RichEdit3 = new TRichEdit(Panel7);
  SetName(*RichEdit3, "RichEdit3");
  SetBounds(*RichEdit3, 0, 0, 426, 41);
  SetAlign(*RichEdit3, TAlign::alClient);
  RichEdit3->SetColor(clMoneyGreen);
  ApplyFont(*RichEdit3, DigestFont());
  RichEdit3->SetVerticalScrollBar(false);

  // The verdict band with "Exit".
  Panel8 = new TPanel(this);
  SetName(*Panel8, "Panel8");
  SetBounds(*Panel8, 0, 191, 862, 51);
  SetAlign(*Panel8, TAlign::alTop);
  Panel8->SetColor(clSkyBlue);
  ApplyFont(*Panel8, ButtonBandFont());

  Label1 = new TLabel(Panel8);
  SetName(*Label1, "Label1");
  SetBounds(*Label1, 56, 13, 65, 25);
  Label1->Hide();

  Label2 = new TLabel(Panel8);
  SetName(*Label2, "Label2");
  SetBounds(*Label2, 712, 13, 65, 25);
  Label2->Hide();

  SpeedButton2 = new TSpeedButton(Panel8);
  SetName(*SpeedButton2, "SpeedButton2");
  SetBounds(*SpeedButton2, 208, 8, 449, 41);
  SpeedButton2->SetCaption("Exit");
  SpeedButton2->SetShortCut({TKey::Q, ssCtrl});
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };

  // Esc stops a running Compare, wherever the focus is in the window.
  StopKey = AddWindowKey({TKey::Escape}, [this] { StopCompare(); });
  StopKey->SetEnabled(false);

  OpenDialog1 = std::make_unique<TOpenDialog>(this, Application->DialogRunner());
  OpenDialog1->SetFilter("Any File (*.*)|*.*");

  // Each button has one shortcut of its own, which a screen reader announces
  // with it; these are the other keys users try for the same, and press the
  // button just as its own shortcut does.
  for (const auto& [Keys, Button] : {std::pair{TKeys{TKey::Enter, ssCtrl}, SpeedButton1},
                                     std::pair{TKeys{TKey::W, ssCtrl}, SpeedButton2}}) {
    AddWindowKey(Keys, [Button] { Button->ClickByKey(); });
  }

  // What to do, for a user who points at it; nothing of it shows at rest.
  SetHint(*RichEdit1, "Click here, or press Enter, to choose the first file and then the "
                      "second.\nOr drop one or two files on the window.");
  SetHint(*RichEdit2, "The second file, chosen right after the first: click the box on the "
                      "left.\nOr drop a file here.");
  SetHint(*SpeedButton1, "Compare the two files (Ctrl+Return)");
  SetHint(*SpeedButton2, "Exit (Ctrl+Q)");
  RichEdit1->SetShowsLastLines(true);
  RichEdit2->SetShowsLastLines(true);
  SetAcceptsFiles(true);

  // Only the four boxes are tab stops; the first takes the focus.
  SetTabOrder({RichEdit1, RichEdit2, RichEdit4, RichEdit3});

  // A screen reader names each box after the group it stands in.
  for (const auto& [Box, Group] :
       {std::pair{RichEdit1, GroupBox1}, std::pair{RichEdit2, GroupBox2},
        std::pair{RichEdit3, GroupBox4}, std::pair{RichEdit4, GroupBox3}}) {
    SetAccessibleName(*Box, Simplified(Group->Caption()));
  }
}
