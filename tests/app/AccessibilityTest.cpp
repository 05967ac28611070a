// What a screen reader learns of the window: each control's role and name,
// the boxes' texts, and the verdict, which it reads only while it is shown. That a change of
// verdict is announced shows over the desktop's accessibility bus (tests/window).
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QTest>

namespace {

// Checks the window through Qt's accessibility interfaces instead of the widgets' own getters, so
// a control that looks right but is exposed wrongly still fails. The parameterised test looks each
// control up by object name and compares role, name and focusability in the window's starting
// state. The two window tests then run a Compare and read the result through the same helpers: the
// verdict as the labels' names, the paths and digests as the boxes' texts.
QAccessibleInterface& AccessibleOf(QObject* Control) {
  QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control);
  EXPECT_NE(Interface, nullptr);
  return *Interface;
}

QString TextOf(QObject* Control) {
  QAccessibleTextInterface* Text = AccessibleOf(Control).textInterface();
  // Without a text interface this placeholder comes back, so a comparison fails with a readable
  // reason.
  return Text ? Text->text(0, Text->characterCount()) : QString("(no text interface)");
}

// Control is both the object name searched for and the test's name suffix, so it must be unique
// and hold only characters that GoogleTest allows in names.
struct AccessibleCase {
  const char* Control;
  QAccessible::Role Role;
  QString Name;
};

class AccessibleControlTest : public WindowFixture,
                              public testing::WithParamInterface<AccessibleCase> {};

TEST_P(AccessibleControlTest, HasItsRoleAndName) {
  const AccessibleCase& Case = GetParam();
  QWidget* Control = fmMain->findChild<QWidget*>(Case.Control);
  ASSERT_NE(Control, nullptr);
  QAccessibleInterface& Interface = AccessibleOf(Control);
  EXPECT_EQ(Interface.role(), Case.Role);
  // The comparison is exact, so the leading, trailing and doubled blanks in the group boxes' names
  // count.
  EXPECT_EQ(Interface.text(QAccessible::Name), Case.Name);
  // Of all the window's controls only the four boxes take the focus.
  EXPECT_EQ(Interface.state().focusable, Case.Role == QAccessible::EditableText);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleControlTest,
    testing::Values(AccessibleCase{"RichEdit1", QAccessible::EditableText, "First File"},
                    AccessibleCase{"RichEdit2", QAccessible::EditableText, "Second File"},
                    AccessibleCase{"RichEdit3", QAccessible::EditableText, "First File MD5 Digest"},
                    AccessibleCase{"RichEdit4", QAccessible::EditableText,
                                   "Second File MD5 Digest"},
                    AccessibleCase{"GroupBox1", QAccessible::Grouping, " First File "},
                    AccessibleCase{"GroupBox2", QAccessible::Grouping, " Second File"},
                    AccessibleCase{"GroupBox3", QAccessible::Grouping, " Second File MD5  Digest"},
                    AccessibleCase{"GroupBox4", QAccessible::Grouping, " First File MD5  Digest"},
                    AccessibleCase{"SpeedButton1", QAccessible::Button, "Compare"},
                    AccessibleCase{"SpeedButton2", QAccessible::Button, "Exit"},
                    // Hidden until a Compare: no name to read out.
                    AccessibleCase{"Label1", QAccessible::StaticText, ""},
                    AccessibleCase{"Label2", QAccessible::StaticText, ""}),
    [](const testing::TestParamInfo<AccessibleCase>& Info) { return Info.param.Control; });

// The window tests of this file, under its name.
using AccessibilityTest = WindowFixture;

TEST_F(AccessibilityTest, VerdictIsReadAsTheLabelsNameWhileShown) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(MakeFile("message.txt", MessageDigestContent));
  const auto ExpectHidden = [](const char* When) {
    for (QObject* Label : {fmMain->Label1, fmMain->Label2}) {
      EXPECT_TRUE(AccessibleOf(Label).state().invisible) << When;
      EXPECT_EQ(AccessibleOf(Label).text(QAccessible::Name), "") << When;
    }
  };
  ExpectHidden("at start");

  // The order matters: the first pass compares abc.txt with message.txt and gets "No Match!", then
  // the end of the pass puts abc.txt in the second box too, so the next gets "Match!".
  for (const QString Verdict : {"No Match!", "Match!"}) {
    ClickCompare();
    for (QObject* Label : {fmMain->Label1, fmMain->Label2}) {
      EXPECT_FALSE(AccessibleOf(Label).state().invisible);
      EXPECT_EQ(AccessibleOf(Label).text(QAccessible::Name), Verdict);
    }
    fmMain->RichEdit2->SetText(Abc);
  }

  // The first answer picks a file for the first box, the second cancels the dialog that follows.
  // The path picked is the one already there, so the verdict must go even when the selection
  // changes nothing.
  AnswerDialog({Abc, std::nullopt});
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);
  ExpectHidden("after a new selection");
}

TEST_F(AccessibilityTest, BoxesReadTheirPathsAndDigests) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  const std::string Message = MakeFile("message.txt", MessageDigestContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Message);

  ClickCompare();

  EXPECT_EQ(TextOf(fmMain->RichEdit1).toStdString(), Abc);
  EXPECT_EQ(TextOf(fmMain->RichEdit2).toStdString(), Message);
  // Compared without Unwrapped, so a line break within the digest as read out would fail here.
  EXPECT_EQ(TextOf(fmMain->RichEdit3).toStdString(), AbcDigest);
  EXPECT_EQ(TextOf(fmMain->RichEdit4).toStdString(), MessageDigestDigest);
}

} // namespace
