// The window's definition: every control in the order it is defined, each
// with its parent, alignment, position and size within the parent (left,
// top, width, height), caption, colour, font and other settings; the four
// handlers bound to their controls' events, and StopCompare to Esc.
#include "Unit1.h"

#include "Align.h"
#include "Application.h"
#include "Font.h"

#include <QIcon>
#include <QKeySequence>
#include <QShortcut>

namespace {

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
  setObjectName("fmMain");
  setWindowTitle("Velisto");
  setWindowFlag(Qt::FramelessWindowHint);
  setWindowIcon(QIcon(":/icons/velisto-32.png"));
  SetClientSize(862, 446);
  SetScreenCenter(true);
  SetColor(clWindow);
  ApplyFont(*this, {"MS Sans Serif", -11, false, clWindowText});
  // The controls' handlers run under the application object, which shows an
  // error that leaves one instead of letting it cross the event loop.
  SetHandlerRunner([](const std::function<void()>& Handler) { Application->HandleEvent(Handler); });
  // What Qt draws over the controls (a box's menu) reads in the direction of
  // the language Qt speaks, as its dialogs do.
  SetToolkitDirection([] { return Application->Language().Direction(); });

  // First row: the two paths.
  Panel1 = new TPanel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(0, 0, 862, 70);
  SetAlign(*Panel1, TAlign::alTop);

  Splitter1 = new TSplitter(Panel1);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setGeometry(428, 0, 3, 70);
  SetAlign(*Splitter1, TAlign::alLeft);

  GroupBox1 = new TGroupBox(Panel1);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(0, 0, 428, 70);
  SetAlign(*GroupBox1, TAlign::alLeft);
  GroupBox1->SetCaption(" First File ");
  GroupBox1->SetColor(clYellow);
  ApplyFont(*GroupBox1, GroupCaptionFont());

  Panel2 = new TPanel(GroupBox1);
  Panel2->setObjectName("Panel2");
  Panel2->setGeometry(1, 17, 426, 52);
  SetAlign(*Panel2, TAlign::alClient);

  RichEdit1 = new TRichEdit(Panel2);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setGeometry(0, 0, 426, 52);
  SetAlign(*RichEdit1, TAlign::alClient);
  RichEdit1->SetColor(clYellow);
  ApplyFont(*RichEdit1, PathFont());
  RichEdit1->SetVerticalScrollBar(true);
  connect(RichEdit1, &TRichEdit::MouseDown, this, &TfmMain::RichEdit1MouseDown);
  connect(RichEdit1, &TRichEdit::KeyDown, this, &TfmMain::RichEdit1KeyDown);

  GroupBox2 = new TGroupBox(Panel1);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->setGeometry(431, 0, 431, 70);
  SetAlign(*GroupBox2, TAlign::alClient);
  GroupBox2->SetCaption(" Second File");
  GroupBox2->SetColor(clRed);
  ApplyFont(*GroupBox2, GroupCaptionFont());

  Panel3 = new TPanel(GroupBox2);
  Panel3->setObjectName("Panel3");
  Panel3->setGeometry(1, 17, 429, 52);
  SetAlign(*Panel3, TAlign::alClient);

  RichEdit2 = new TRichEdit(Panel3);
  RichEdit2->setObjectName("RichEdit2");
  RichEdit2->setGeometry(0, 0, 429, 52);
  SetAlign(*RichEdit2, TAlign::alClient);
  RichEdit2->SetColor(clRed);
  ApplyFont(*RichEdit2, PathFont());
  RichEdit2->SetVerticalScrollBar(true);

  // The "Compare" band.
  Panel4 = new TPanel(this);
  Panel4->setObjectName("Panel4");
  Panel4->setGeometry(0, 70, 862, 51);
  SetAlign(*Panel4, TAlign::alTop);
  Panel4->SetColor(clSkyBlue);
  ApplyFont(*Panel4, ButtonBandFont());

  SpeedButton1 = new TSpeedButton(Panel4);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(208, 8, 449, 41);
  SpeedButton1->SetCaption("Compare");
  SpeedButton1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  connect(SpeedButton1, &TSpeedButton::Click, this, &TfmMain::SpeedButton1Click);

  // Second row: the two digests.
  Panel5 = new TPanel(this);
  Panel5->setObjectName("Panel5");
  Panel5->setGeometry(0, 121, 862, 70);
  SetAlign(*Panel5, TAlign::alTop);

  Splitter3 = new TSplitter(Panel5);
  Splitter3->setObjectName("Splitter3");
  Splitter3->setGeometry(428, 0, 3, 70);
  SetAlign(*Splitter3, TAlign::alLeft);

  GroupBox3 = new TGroupBox(Panel5);
  GroupBox3->setObjectName("GroupBox3");
  GroupBox3->setGeometry(431, 0, 431, 70);
  SetAlign(*GroupBox3, TAlign::alClient);
  GroupBox3->SetCaption(" Second File MD5  Digest");
  GroupBox3->SetColor(clMoneyGreen);
  ApplyFont(*GroupBox3, GroupCaptionFont());

  Panel6 = new TPanel(GroupBox3);
  Panel6->setObjectName("Panel6");
  Panel6->setGeometry(1, 17, 429, 41);
  SetAlign(*Panel6, TAlign::alTop);

  RichEdit4 = new TRichEdit(Panel6);
  RichEdit4->setObjectName("RichEdit4");
  RichEdit4->setGeometry(0, 0, 429, 41);
  SetAlign(*RichEdit4, TAlign::alClient);
  RichEdit4->SetColor(clMoneyGreen);
  ApplyFont(*RichEdit4, DigestFont());
  RichEdit4->SetVerticalScrollBar(false);

  GroupBox4 = new TGroupBox(Panel5);
  GroupBox4->setObjectName("GroupBox4");
  GroupBox4->setGeometry(0, 0, 428, 70);
  SetAlign(*GroupBox4, TAlign::alLeft);
  GroupBox4->SetCaption(" First File MD5  Digest");
  GroupBox4->SetColor(clMoneyGreen);
  ApplyFont(*GroupBox4, GroupCaptionFont());

  Panel7 = new TPanel(GroupBox4);
  Panel7->setObjectName("Panel7");
  Panel7->setGeometry(1, 17, 426, 41);
  SetAlign(*Panel7, TAlign::alTop);

  RichEdit3 = new TRichEdit(Panel7);
  RichEdit3->setObjectName("RichEdit3");
  RichEdit3->setGeometry(0, 0, 426, 41);
  SetAlign(*RichEdit3, TAlign::alClient);
  RichEdit3->SetColor(clMoneyGreen);
  ApplyFont(*RichEdit3, DigestFont());
  RichEdit3->SetVerticalScrollBar(false);

  // The verdict band with "Exit".
  Panel8 = new TPanel(this);
  Panel8->setObjectName("Panel8");
  Panel8->setGeometry(0, 191, 862, 51);
  SetAlign(*Panel8, TAlign::alTop);
  Panel8->SetColor(clSkyBlue);
  ApplyFont(*Panel8, ButtonBandFont());

  Label1 = new TLabel(Panel8);
  Label1->setObjectName("Label1");
  Label1->setGeometry(56, 13, 65, 25);
  Label1->hide();

  Label2 = new TLabel(Panel8);
  Label2->setObjectName("Label2");
  Label2->setGeometry(712, 13, 65, 25);
  Label2->hide();

  SpeedButton2 = new TSpeedButton(Panel8);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setGeometry(208, 8, 449, 41);
  SpeedButton2->SetCaption("Exit");
  SpeedButton2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(SpeedButton2, &TSpeedButton::Click, this, &TfmMain::SpeedButton2Click);

  // Esc stops a running Compare, wherever the focus is in the window.
  StopKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  StopKey->setEnabled(false);
  connect(StopKey, &QShortcut::activated, this, &TfmMain::StopCompare);

  OpenDialog1 = std::make_unique<TOpenDialog>(
      this, [](QDialog& Dialog) { return Application->RunModal(Dialog); });
  OpenDialog1->SetFilter("Any File (*.*)|*.*");

  // Each button has one shortcut of its own, which a screen reader announces
  // with it; these are the other keys users try for the same, and press the
  // button just as its own shortcut does.
  for (const auto& [Keys, Button] : {std::pair{Qt::CTRL | Qt::Key_Enter, SpeedButton1},
                                     std::pair{Qt::CTRL | Qt::Key_W, SpeedButton2}}) {
    connect(new QShortcut(QKeySequence(Keys), this), &QShortcut::activated, Button,
            [Button] { Button->animateClick(); });
  }

  // What to do, for a user who points at it; nothing of it shows at rest.
  RichEdit1->setToolTip("Click here, or press Enter, to choose the first file and then the "
                        "second.\nOr drop one or two files on the window.");
  RichEdit2->setToolTip("The second file, chosen right after the first: click the box on the "
                        "left.\nOr drop a file here.");
  SpeedButton1->setToolTip("Compare the two files (Ctrl+Return)");
  SpeedButton2->setToolTip("Exit (Ctrl+Q)");
  RichEdit1->SetShowsLastLines(true);
  RichEdit2->SetShowsLastLines(true);
  setAcceptDrops(true);

  // Only the four boxes are tab stops; the first takes the focus.
  setTabOrder(RichEdit1, RichEdit2);
  setTabOrder(RichEdit2, RichEdit4);
  setTabOrder(RichEdit4, RichEdit3);

  // A screen reader names each box after the group it stands in.
  for (const auto& [Box, Group] :
       {std::pair{RichEdit1, GroupBox1}, std::pair{RichEdit2, GroupBox2},
        std::pair{RichEdit3, GroupBox4}, std::pair{RichEdit4, GroupBox3}}) {
    Box->setAccessibleName(Group->Caption().simplified());
  }
}
