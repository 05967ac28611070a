// A digest box that a Compare leaves empty says why, muted, and a screen
// reader reads it as the box's description: it is no digest, its text stays
// empty, and the verdict is the one of an empty box.
#include "WindowFixture.h"

#include <QAccessible>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

QString DescriptionOf(QObject* Control) {
  QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control);
  return Interface ? Interface->text(QAccessible::Description) : QString("(not accessible)");
}

// What is drawn over a box's paper: how many pixels, where, and the darkest
// of them (as grey).
struct InkDrawn {
  int Pixels = 0;
  QRect Where;
  int Darkest = 255;
};

InkDrawn InkIn(TRichEdit& Box) {
  const QImage Shot = Box.viewport()->grab().toImage();
  const QRgb Paper = Box.palette().color(QPalette::Base).rgb();
  InkDrawn Ink;
  for (int Y = 0; Y < Shot.height(); ++Y) {
    for (int X = 0; X < Shot.width(); ++X) {
      const QRgb Pixel = Shot.pixel(X, Y);
      if (std::abs(qGray(Pixel) - qGray(Paper)) > 40) {
        ++Ink.Pixels;
        Ink.Where |= QRect(X, Y, 1, 1);
        Ink.Darkest = std::min(Ink.Darkest, qGray(Pixel));
      }
    }
  }
  return Ink;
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
    EXPECT_EQ(DescriptionOf(Box), Reason) << Box->objectName().toStdString();
    if (!Reason.isEmpty()) {
      EXPECT_EQ(Unwrapped(*Box), "") << "a reason is no digest";
      // Drawn where the text would stand, muted: never darker than the
      // muted colour, but for the blur of its edges.
      const InkDrawn Ink = InkIn(*Box);
      const int Margin = static_cast<int>(Box->document()->documentMargin());
      EXPECT_GT(Ink.Pixels, 0) << "the reason is not drawn in " << Box->objectName().toStdString();
      EXPECT_TRUE(Box->viewport()
                      ->rect()
                      .adjusted(Margin - 2, Margin - 2, 2 - Margin, 2 - Margin)
                      .contains(Ink.Where))
          << Ink.Where.x() << "," << Ink.Where.y() << " " << Ink.Where.width() << "x"
          << Ink.Where.height();
      EXPECT_GE(Ink.Darkest, qGray(Box->MutedColor().rgb()) - 16);
    }
  }
  EXPECT_EQ(fmMain->Label1->Caption(), "No Match!");

  // The next Compare that hashes both files leaves no reason behind.
  fmMain->RichEdit1->SetText(PathOf("abc.txt"));
  fmMain->RichEdit2->SetText(PathOf("abc.txt"));
  ClickCompare();
  for (TRichEdit* Box : {fmMain->RichEdit3, fmMain->RichEdit4}) {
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
