// A digest box that a Compare leaves empty says why, muted, and a screen
// reader reads it as the box's description: it is no digest, its text stays
// empty, and the verdict is the one of an empty box.
#include "WindowFixture.h"

#include <QAccessible>

#include <filesystem>

namespace {

QString DescriptionOf(QObject* Control) {
  QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control);
  return Interface ? Interface->text(QAccessible::Description) : QString("(not accessible)");
}

struct ReasonCase {
  const char* Name;
  std::string FirstPath;  // a name in the folder; "gone" is made, then deleted
  std::string SecondPath; // likewise; "" for an empty box, blanks for a box of them
  QString FirstReason;
  QString SecondReason;
  // A first box that names no file opens the selection at Compare; it is
  // cancelled.
  bool SelectionCancelled = false;
};

class NoFileReasonTest : public WindowFixture, public testing::WithParamInterface<ReasonCase> {};

TEST_P(NoFileReasonTest, EmptyBoxSaysWhy) {
  const ReasonCase& Case = GetParam();
  MakeFile("abc.txt", AbcContent);
  MakeFile("gone", AbcContent);
  std::filesystem::create_directory(PathOf("folder"));
  const auto PathFor = [this](const std::string& Name) {
    return Name.find_first_not_of(' ') == std::string::npos ? Name : PathOf(Name);
  };
  fmMain->RichEdit1->SetText(PathFor(Case.FirstPath));
  fmMain->RichEdit2->SetText(PathFor(Case.SecondPath));
  // Chosen, then deleted before the Compare: a pulled stick, a removed download.
  std::filesystem::remove(PathOf("gone"));
  if (Case.SelectionCancelled) {
    AnswerDialog({std::nullopt});
  }

  ClickCompare();

  EXPECT_EQ(DialogsShown.size(), Case.SelectionCancelled ? 1u : 0u);
  EXPECT_TRUE(ErrorsShown.empty());
  const std::pair<TRichEdit*, QString> Boxes[] = {{fmMain->RichEdit3, Case.FirstReason},
                                                  {fmMain->RichEdit4, Case.SecondReason}};
  for (const auto& [Box, Reason] : Boxes) {
    EXPECT_EQ(Box->Note(), Reason) << Box->objectName().toStdString();
    EXPECT_EQ(DescriptionOf(Box), Reason) << Box->objectName().toStdString();
    if (!Reason.isEmpty()) {
      EXPECT_EQ(Unwrapped(*Box), "") << "a reason is no digest";
    }
  }
  EXPECT_EQ(fmMain->Label1->Caption(), "No Match!");

  // The next Compare that hashes both files leaves no reason behind.
  fmMain->RichEdit1->SetText(PathOf("abc.txt"));
  fmMain->RichEdit2->SetText(PathOf("abc.txt"));
  ClickCompare();
  for (TRichEdit* Box : {fmMain->RichEdit3, fmMain->RichEdit4}) {
    EXPECT_EQ(Box->Note(), "");
    EXPECT_EQ(DescriptionOf(Box), "");
    EXPECT_EQ(Unwrapped(*Box), AbcDigest);
  }
}

const QString Missing = "No file at this path";
const QString Folder = "A folder, not a file";
const QString Blank = "No file chosen";

INSTANTIATE_TEST_SUITE_P(
    Paths, NoFileReasonTest,
    testing::Values(ReasonCase{"Missing", "missing.txt", "abc.txt", Missing, ""},
                    ReasonCase{"Folder", "abc.txt", "folder", "", Folder},
                    ReasonCase{"Blank", "abc.txt", "", "", Blank},
                    ReasonCase{"OnlyBlanks", "abc.txt", "   ", "", Blank},
                    ReasonCase{"FirstBlankSelectionCancelled", "", "abc.txt", Blank, "", true},
                    ReasonCase{"FirstOnlyBlanksSelectionCancelled", "   ", "abc.txt", Blank, "",
                               true},
                    ReasonCase{"GoneAfterChoosing", "gone", "folder", Missing, Folder}),
    [](const testing::TestParamInfo<ReasonCase>& Info) { return Info.param.Name; });

} // namespace
