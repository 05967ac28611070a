// The open-file dialog object: Windows' common Open dialog. It keeps the
// name chosen last and starts there the next time; it returns a full path,
// accepts a typed name of a file that does not exist, and adds nothing to
// the user's recent items.
#pragma once

#include "LocalFileName.h"
#include "ModalRunner.h"

#include <string>

class TForm;

class TOpenDialog {
public:
  TOpenDialog(TForm* Owner, TModalRunner RunModal);

  void SetTitle(const std::string& Title) { TitleText = Title; }
  // Pairs of a description and its pattern, "|"-separated as in
  // "Any File (*.*)|*.*".
  void SetFilter(const std::string& Filter) { FilterText = Filter; }
  const TShownFileName& Chosen() const { return ChosenName; }

  // Runs the dialog; false when the user cancels.
  bool Execute();

private:
  bool Show();

  TForm* Owner;
  TModalRunner RunModal;
  std::string TitleText;
  std::string FilterText;
  TShownFileName ChosenName;
};
