// A box reads back its visual lines each followed by CR LF; Compare joins
// them again, so a path that wraps is used whole and a digest that wraps in a
// narrowed box still matches.
#include "WindowFixture.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <filesystem>

namespace {

std::size_t LineCount(const std::string& Text) {
  std::size_t Count = 0;
  for (std::size_t At = Text.find("\r\n"); At != std::string::npos;
       At = Text.find("\r\n", At + 2)) {
    ++Count;
  }
  return Count;
}

struct LongPathCase {
  const char* Name;
  std::string FolderName; // repeated until the path is over 300 characters
};

class LongPathTest : public WindowFixture, public testing::WithParamInterface<LongPathCase> {};

TEST_P(LongPathTest, WrappedPathIsUsedWhole) {
  std::string Name = "the file.txt";
  while (PathOf(Name).size() < 320) {
    Name = GetParam().FolderName + "/" + Name;
  }
  const std::string Path = PathOf(Name);
  std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
  MakeFile(Name, AbcContent);
  AnswerDialog({Path, Path});

  ClickCompare();

  const std::string Shown = fmMain->RichEdit1->Text();
  EXPECT_GT(LineCount(Shown), 1u) << Shown;
  EXPECT_EQ(Shown.substr(Shown.size() - 2), "\r\n");
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit1), Path);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongPathTest,
    testing::Values(LongPathCase{"BlanksAtWrapPoints", "a folder  with blanks in its name"},
                    LongPathCase{"NoBlanks", "a_folder_name_that_has_no_blanks_at_all"}),
    [](const testing::TestParamInfo<LongPathCase>& Info) { return Info.param.Name; });

struct NarrowDigestCase {
  const char* Name;
  int Drag; // of the digest row's splitter
};

class NarrowDigestTest : public WindowFixture,
                         public testing::WithParamInterface<NarrowDigestCase> {};

TEST_P(NarrowDigestTest, WrappedDigestStillMatches) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(MakeFile("abc copy.txt", AbcContent));
  DragSplitter(*fmMain->Splitter3, GetParam().Drag);

  ClickCompare();

  const std::size_t Lines =
      std::max(LineCount(fmMain->RichEdit3->Text()), LineCount(fmMain->RichEdit4->Text()));
  EXPECT_GT(Lines, 1u);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
  EXPECT_EQ(fmMain->Label2->Caption(), "Match!");
}

INSTANTIATE_TEST_SUITE_P(Drags, NarrowDigestTest,
                         testing::Values(NarrowDigestCase{"FirstNarrowed", -300},
                                         NarrowDigestCase{"SecondNarrowed", 330}),
                         [](const testing::TestParamInfo<NarrowDigestCase>& Info) {
                           return Info.param.Name;
                         });

// The window tests of this file, under its name.
using WrapTest = WindowFixture;

// A path taller than its box shows the line with the file's name, chosen
// or dropped, also once a splitter has made the box narrower; the path is
// still used whole.
TEST_F(WrapTest, LongPathShowsItsLastLine) {
  std::string Folders;
  while (Folders.size() < 400) {
    Folders += "a folder with a rather long name/";
  }
  std::filesystem::create_directories(PathOf(Folders));
  const std::string Abc = MakeFile(Folders + "the file.txt", AbcContent);
  AnswerDialog({Abc, Abc});
  QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);

  for (TRichEdit* Box : {fmMain->RichEdit1, fmMain->RichEdit2}) {
    const QScrollBar* Bar = Box->verticalScrollBar();
    ASSERT_GT(Bar->maximum(), 0) << "the path fits its box: nothing to show";
    EXPECT_EQ(Bar->value(), Bar->maximum()) << Box->objectName().toStdString();
  }
  // No sliver of the line above the whole ones shows at the box's top, under
  // its group's caption: the rows above the first whole line are the box's.
  for (TRichEdit* Box : {fmMain->RichEdit1, fmMain->RichEdit2}) {
    const int Scrolled = Box->verticalScrollBar()->value();
    int FirstWholeTop = -1;
    for (QTextBlock Block = Box->document()->begin(); Block.isValid() && FirstWholeTop < 0;
         Block = Block.next()) {
      const QTextLayout* Layout = Block.layout();
      for (int Index = 0; Index < Layout->lineCount(); ++Index) {
        const qreal Top = Layout->position().y() + Layout->lineAt(Index).y() - Scrolled;
        if (Top >= 0) {
          FirstWholeTop = static_cast<int>(Top);
          break;
        }
      }
    }
    ASSERT_GT(FirstWholeTop, 0) << "no line cut at the top: nothing to hide";
    const QImage Shown = Box->viewport()->grab().toImage();
    const QRgb Base = Box->palette().color(QPalette::Base).rgb();
    const double Ratio = Shown.height() / static_cast<double>(Box->viewport()->height());
    int Ink = 0;
    for (int Y = 0; Y < static_cast<int>(FirstWholeTop * Ratio) - 1; ++Y) {
      for (int X = 0; X < Shown.width(); ++X) {
        Ink += Shown.pixel(X, Y) != Base ? 1 : 0;
      }
    }
    EXPECT_EQ(Ink, 0) << Box->objectName().toStdString() << ": pixels of the line cut at the top";
  }
  DragSplitter(*fmMain->Splitter1, -150);
  const QScrollBar* Bar = fmMain->RichEdit1->verticalScrollBar();
  EXPECT_EQ(Bar->value(), Bar->maximum()) << "after the splitter narrowed the box";

  ClickCompare();
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
}

} // namespace
