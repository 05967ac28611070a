// Choosing the two files: a mouse press in the first path box runs the
// dialog for the first file and then for the second, and a cancel stops it.
// Once a path changes, the digests and the verdict of the files before it
// leave the window.
#include "WindowFixture.h"

#include <QScrollBar>
#include <QTest>

namespace {

// The double spaces and the trailing one belong to the titles: they are compared with the shown
// dialog's title character by character.
const QString FirstTitle = "Select  First File ";
const QString SecondTitle = "Select  Second File";

// Answers holds one entry for each dialog in turn, a name in the test's folder or nullopt for a
// cancel. An empty path means that box is expected to stay empty.
struct SelectionCase {
  const char* Name;
  std::vector<std::optional<std::string>> Answers;
  std::vector<QString> Titles;
  std::string FirstPath;
  std::string SecondPath;
};

class SelectFilesTest : public WindowFixture, public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectFilesTest, FillsThePathBoxesUpToACancel) {
  const SelectionCase& Case = GetParam();
  std::vector<std::optional<std::string>> Answers;
  for (const std::optional<std::string>& Answer : Case.Answers) {
    // The cases hold bare names, which become full paths only here, inside the running test; a
    // nullopt must stay one to remain a cancel.
    Answers.push_back(Answer ? std::optional(PathOf(*Answer)) : std::nullopt);
  }
  AnswerDialog(Answers);

  // The click goes to the viewport, the child widget of a Qt scroll area that receives the mouse
  // over the text.
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);

  // Fatal on a mismatch, because the loop below indexes DialogsShown by the number of expected
  // titles.
  ASSERT_EQ(DialogsShown.size(), Case.Titles.size());
  for (std::size_t I = 0; I < Case.Titles.size(); ++I) {
    EXPECT_EQ(DialogsShown[I].Title, Case.Titles[I]);
  }
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit1), Case.FirstPath.empty() ? "" : PathOf(Case.FirstPath));
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit2), Case.SecondPath.empty() ? "" : PathOf(Case.SecondPath));
  // Choosing alone brings up neither digest nor verdict, even with both names filled in.
  EXPECT_EQ(fmMain->RichEdit3->Text(), "");
  EXPECT_FALSE(fmMain->Label1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectFilesTest,
    testing::Values(
        SelectionCase{"CancelAtFirst", {std::nullopt}, {FirstTitle}, "", ""},
        SelectionCase{
            "CancelAtSecond", {"one.txt", std::nullopt}, {FirstTitle, SecondTitle}, "one.txt", ""},
        SelectionCase{
            "BothChosen", {"one.txt", "two.txt"}, {FirstTitle, SecondTitle}, "one.txt", "two.txt"}),
    [](const testing::TestParamInfo<SelectionCase>& Info) { return Info.param.Name; });

// Cleared tells whether the earlier Compare's digests and verdict are gone after the selection.
struct AfterCompareCase {
  const char* Name;
  std::vector<std::optional<std::string>> Answers;
  bool Cleared;
};

class SelectionAfterCompareTest : public WindowFixture,
                                  public testing::WithParamInterface<AfterCompareCase> {};

TEST_P(SelectionAfterCompareTest, LeavesNoResultBesideNewPaths) {
  const AfterCompareCase& Case = GetParam();
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  ASSERT_TRUE(fmMain->Label1->isVisible());
  std::vector<std::optional<std::string>> Answers;
  for (const std::optional<std::string>& Answer : Case.Answers) {
    // The added "d" gives the new files another digest than AbcDigest, so a digest left standing
    // can only be the earlier one.
    Answers.push_back(Answer ? std::optional(MakeFile(*Answer, AbcContent + "d")) : std::nullopt);
  }
  AnswerDialog(Answers);

  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);

  const std::string Digest = Case.Cleared ? "" : AbcDigest;
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), Digest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), Digest);
  // Clearing hides the labels but leaves their caption, so "Match!" is expected in every case and
  // visibility alone tells the cases apart.
  for (const TLabel* Label : {fmMain->Label1, fmMain->Label2}) {
    EXPECT_EQ(Label->isVisible(), !Case.Cleared);
    EXPECT_EQ(Label->Caption(), "Match!");
  }
}

// One accepted name is enough to clear: with "one.txt" and then a cancel the first path has
// already changed. A cancel at the first dialog changes no path, so the result stays.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionAfterCompareTest,
    testing::Values(AfterCompareCase{"CancelAtFirst", {std::nullopt}, false},
                    AfterCompareCase{"CancelAtSecond", {"one.txt", std::nullopt}, true},
                    AfterCompareCase{"BothChosen", {"one.txt", "two.txt"}, true}),
    [](const testing::TestParamInfo<AfterCompareCase>& Info) { return Info.param.Name; });

TEST_F(SelectFilesTest, SecondSelectionStartsAtTheFirstChosenName) {
  const std::string First = MakeFile("first.txt", AbcContent);
  // Three answers serve two clicks: the first click uses up both names, the second meets the
  // cancel at its first dialog. DialogsShown[1] is therefore the first run's second dialog and
  // DialogsShown[2] the second run's first.
  AnswerDialog({First, PathOf("second.txt"), std::nullopt});

  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);

  ASSERT_EQ(DialogsShown.size(), 3u);
  EXPECT_EQ(DialogsShown[1].StartName.toStdString(), First);
  EXPECT_EQ(DialogsShown[2].StartName.toStdString(), PathOf("second.txt"));
  // The cancelled third run left the boxes as the second selection made them.
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit2), PathOf("second.txt"));
}

class MouseButtonTest : public WindowFixture,
                        public testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(MouseButtonTest, AnyButtonInTheFirstPathBoxSelects) {
  AnswerDialog({std::nullopt});
  QTest::mouseClick(fmMain->RichEdit1->viewport(), GetParam());
  EXPECT_EQ(DialogsShown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtonTest,
                         testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

TEST_F(SelectFilesTest, SecondPathBoxAndScrollBarAndFocusDoNotSelect) {
  // Enough lines for the first box's scroll bar to show.
  fmMain->RichEdit1->SetText(std::string(40, 'x') + "\n1\n2\n3\n4\n5\n6");
  QScrollBar* ScrollBar = fmMain->RichEdit1->verticalScrollBar();
  // Without a visible scroll bar the click on it would prove nothing.
  ASSERT_TRUE(ScrollBar->isVisible());

  QTest::mouseClick(ScrollBar, Qt::LeftButton);
  QTest::mouseClick(fmMain->RichEdit2->viewport(), Qt::LeftButton);
  // Focus goes to the second box first, so that the next call really moves it into the first; Qt
  // sends no focus event to a widget that already has it.
  fmMain->RichEdit2->setFocus();
  fmMain->RichEdit1->setFocus();

  EXPECT_TRUE(DialogsShown.empty());
}

} // namespace
