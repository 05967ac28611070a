// The comparison window: two path boxes, the "Compare" band, two digest
// boxes and the verdict band with "Exit".
#pragma once

#include "Form.h"
#include "GroupBox.h"
#include "Label.h"
#include "OpenDialog.h"
#include "Panel.h"
#include "RichEdit.h"
#include "SpeedButton.h"
#include "Splitter.h"

#include <memory>

class TfmMain : public TForm {
public:
  // Builds the window from its definition (Unit1Definition.cpp).
  TfmMain();

  TPanel* Panel1;
  TSplitter* Splitter1;
  TGroupBox* GroupBox1;
  TPanel* Panel2;
  TRichEdit* RichEdit1;
  TGroupBox* GroupBox2;
  TPanel* Panel3;
  TRichEdit* RichEdit2;
  TPanel* Panel4;
  TSpeedButton* SpeedButton1;
  TPanel* Panel5;
  TSplitter* Splitter3;
  TGroupBox* GroupBox3;
  TPanel* Panel6;
  TRichEdit* RichEdit4;
  TGroupBox* GroupBox4;
  TPanel* Panel7;
  TRichEdit* RichEdit3;
  TPanel* Panel8;
  TLabel* Label1;
  TLabel* Label2;
  TSpeedButton* SpeedButton2;
  std::unique_ptr<TOpenDialog> OpenDialog1;

  void RichEdit1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                          int X, int Y);
  void SpeedButton1Click(QObject* Sender);
  void SpeedButton2Click(QObject* Sender);

private:
  void SelectFiles();
};

extern TfmMain* fmMain;
