// The real window, shown, with the open-file dialog and the error box
// answered from the test instead of by a user.
#pragma once

#include "Unit1.h"

#include <QColor>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// RFC 1321's digests of the contents the tests' files hold.
inline const std::string AbcContent = "abc";
inline const std::string AbcDigest = "900150983CD24FB0D6963F7D28E17F72";
inline const std::string MessageDigestContent = "message digest";
inline const std::string MessageDigestDigest = "F96B697D7CB7938D525A2F31AAF161D0";

// What the box holds: its document's text, in which the box's wrapping puts
// no line break (unlike what the box reads back, its visual lines).
std::string Unwrapped(const TRichEdit& Box);

// The colour a control is filled with, as Qt paints its background.
QColor FillOf(const QWidget& Control);

// The caption the error box should have: the title of the test program,
// whose file is app_tests.
QString ExpectedErrorCaption();

struct ShownDialog {
  QString Title;
  QString StartName;
};

struct ShownError {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon;
  QMessageBox::StandardButtons Buttons;
};

class WindowFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The next answers of the dialog, in order; nullopt cancels.
  void AnswerDialog(std::vector<std::optional<std::string>> Answers);

  // Under the test's own temporary folder.
  std::string PathOf(const std::string& Name) const;
  std::string MakeFile(const std::string& Name, const std::string& Content) const;

  void ClickCompare();
  // Runs the window's events until Done holds, for a minute at most: the
  // files are read off the window's thread, and a Compare that has not ended
  // after a minute never would. Whether Done then holds.
  static bool EventsUntil(const std::function<bool()>& Done);
  // Runs them until the Compare has ended; a failure if it does not.
  static void WaitForTheCompareToEnd();
  // After a Compare that failed: one error box, as the application shows
  // any, with the text given, and no verdict.
  void ExpectTheOneFailure(const std::string& Text) const;
  // The window goes on after a failure: a Compare of the file with itself
  // comes to "Match!", with no further error box.
  void ExpectItStillCompares(const std::string& File);
  // A left-button drag of the splitter by Dx pixels, in its three steps.
  static void PressSplitter(TSplitter& Splitter);
  static void MoveSplitter(TSplitter& Splitter, int Dx);
  static void ReleaseSplitter(TSplitter& Splitter, int Dx);
  static void DragSplitter(TSplitter& Splitter, int Dx);

  // Answers the open-file dialog in place of a user: by selecting a file and
  // returning true, or returning false to cancel. At first it takes the
  // answers AnswerDialog queued; empty, the dialog runs for real.
  std::function<bool(QFileDialog&)> AnswerFileDialog;

  QTemporaryDir Folder;
  std::deque<std::optional<std::string>> DialogAnswers;
  std::vector<ShownDialog> DialogsShown;
  std::vector<ShownError> ErrorsShown;
};
