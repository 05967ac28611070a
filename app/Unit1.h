// The comparison window: two path boxes, the "Compare" band, two digest
// boxes and the verdict band with "Exit".
#pragma once

#include "Form.h"
#include "GroupBox.h"
#include "Keys.h"
#include "Label.h"
#include "OpenDialog.h"
#include "PairRun.h"
#include "Panel.h"
#include "RichEdit.h"
#include "SpeedButton.h"
#include "Splitter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TfmMain : public TForm {
public:
  // Builds the window from its definition (Unit1Definition.cpp).
  TfmMain();
  ~TfmMain() override;

  // In the order of the definition. The numbers do not follow the places:
  // in the digest row GroupBox3 and RichEdit4 are on the right, for the
  // second file, and GroupBox4 and RichEdit3 on the left, for the first.
  TPanel* Panel1;                           // the path row, at the top
  TSplitter* Splitter1;                     // between the two path groups
  TGroupBox* GroupBox1;                     // " First File", left
  TPanel* Panel2;                           // holds RichEdit1
  TRichEdit* RichEdit1;                     // the first file's path; a press opens the selection
  TGroupBox* GroupBox2;                     // " Second File", right
  TPanel* Panel3;                           // holds RichEdit2
  TRichEdit* RichEdit2;                     // the second file's path
  TPanel* Panel4;                           // the "Compare" band
  TSpeedButton* SpeedButton1;               // "Compare"
  TPanel* Panel5;                           // the digest row
  TSplitter* Splitter3;                     // between the two digest groups
  TGroupBox* GroupBox3;                     // " Second File MD5  Digest", right
  TPanel* Panel6;                           // holds RichEdit4
  TRichEdit* RichEdit4;                     // the second file's digest
  TGroupBox* GroupBox4;                     // " First File MD5  Digest", left
  TPanel* Panel7;                           // holds RichEdit3
  TRichEdit* RichEdit3;                     // the first file's digest
  TPanel* Panel8;                           // the verdict band with "Exit"
  TLabel* Label1;                           // the verdict at the left end
  TLabel* Label2;                           // the verdict at the right end
  TSpeedButton* SpeedButton2;               // "Exit"
  std::unique_ptr<TOpenDialog> OpenDialog1; // chooses both files in turn

  // The captions of the path groups, which the dialog's titles repeat.
  inline static const std::string FirstFileCaption = " First File ";
  inline static const std::string SecondFileCaption = " Second File";

  void RichEdit1MouseDown();
  void RichEdit1KeyDown(TKey Key, TShiftState Shift);
  void SpeedButton1Click();
  void SpeedButton2Click();

  // True from a click on "Compare" until its verdict, its error or a stop.
  bool Comparing() const { return Running != nullptr; }
  // Esc: the reads end, both digest boxes are emptied and no verdict shows.
  void StopCompare();

  // Files dropped from a file manager, named by their bytes, and where (in
  // the window's coordinates): two are compared at once; one becomes the
  // path of the box it fell on, else the first.
  void FormDragDrop(const std::vector<std::string>& Files, const TPoint& At);

protected:
  // Whether the window takes a drag of these files, now.
  bool FormDragOver(const std::vector<std::string>& Files) override;
  void FilesDropped(const std::vector<std::string>& Files, const TPoint& At) override {
    FormDragDrop(Files, At);
  }

private:
  bool WhenIdle(const std::function<void()>& Action);
  void SelectFiles();
  void SetPath(TRichEdit& Box, const TShownFileName& Name);
  void ClearComparison();
  void StartCompare();
  void CompareEvent(unsigned Number, const TPairEvent& Event);
  void EndCompare();
  TRichEdit* PathBoxAt(const TPoint& At) const;

  // The Compare whose files are being read, and its number: what an earlier
  // one left queued carries another number and is dropped.
  std::unique_ptr<TPairRun> Running;
  unsigned RunNumber = 0;
  // Esc, which stops a Compare, is taken only while one runs: at other
  // times it is the splitters' to cancel a drag.
  TWindowKey* StopKey = nullptr;
};

extern TfmMain* fmMain;
