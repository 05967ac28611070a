// The open-file dialog object. It keeps the name chosen last and offers it
// as the starting name the next time; it returns a full path, accepts a typed
// name of a file that does not exist, and puts no limit on a name's length.
#pragma once

#include <QString>

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

class TOpenDialog {
public:
  explicit TOpenDialog(QWidget* Owner);

  void SetTitle(const QString& Title) { TitleText = Title; }
  const QString& Title() const { return TitleText; }
  // Pairs of a description and its pattern, "|"-separated as in
  // "Any File (*.*)|*.*". "*.*" lists every file, with or without a dot.
  void SetFilter(const QString& Filter) { FilterText = Filter; }
  const std::string& FileName() const { return ChosenName; }

  // Runs the dialog; false when the user cancels.
  bool Execute();

  // When set, called with the prepared dialog instead of running it: it
  // answers by selecting a file and returning true, or returns false to
  // cancel. Lets tests answer the dialog without a modal loop.
  static inline std::function<bool(QFileDialog&)> ExecuteHook;

private:
  QWidget* Owner;
  QString TitleText;
  QString FilterText;
  std::string ChosenName;
};
