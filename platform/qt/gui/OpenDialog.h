// The open-file dialog object. It keeps the name chosen last and offers it
// as the starting name the next time; it returns a full path, accepts a typed
// name of a file that does not exist, and puts no limit on a name's length.
// It is always our own dialog, never a desktop's or a portal's, and it keeps
// nothing beyond the run: a desktop's dialog adds the chosen files to the
// user's recent files, and Qt's saves the folders browsed to the settings.
#pragma once

#include "LocalFileName.h"
#include "ModalRunner.h"
#include "NameOnlyIconProvider.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

class TOpenDialog {
public:
  // RunModal runs the dialog modally: the program's application object.
  TOpenDialog(QWidget* Owner, TModalRunner RunModal);

  void SetTitle(const std::string& Title) { TitleText = QString::fromStdString(Title); }
  // Pairs of a description and its pattern, "|"-separated as in
  // "Any File (*.*)|*.*". "*.*" lists every file, with or without a dot.
  void SetFilter(const QString& Filter) { FilterText = Filter; }
  // The chosen name: its text, to show, and the bytes that name the file,
  // which the text may not hold exactly.
  const TShownFileName& Chosen() const { return ChosenName; }

  // Runs the dialog; false when the user cancels.
  bool Execute();

private:
  QWidget* Owner;
  TModalRunner RunModal;
  QString TitleText;
  QString FilterText;
  TNameOnlyIconProvider Icons;
  TShownFileName ChosenName;
};
