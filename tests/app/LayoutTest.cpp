// The window as laid out: how its controls stand to each other (rows stacked
// across the whole width, the groups of one file in one column, each box
// filling the panel inside its group below the group's caption, the two
// buttons at one place in their bands, nothing over its neighbour), its size,
// colours and fonts, and the focus order. The places themselves, in pixels,
// are the definition's and are seen on real screens by the window tests.
#include "WindowFixture.h"

#include "Colors.h"

#include <QFontMetrics>
#include <QTest>

#include <vector>

namespace {

QRect InWindow(const QWidget* Control) {
  return QRect(Control->mapTo(fmMain, QPoint(0, 0)), Control->size());
}

// The window tests of this file, under its name.
using LayoutTest = WindowFixture;

TEST_F(LayoutTest, RowsStandOneBelowTheOtherAcrossTheWholeWidth) {
  int Top = 0;
  for (const TPanel* Row : {fmMain->Panel1, fmMain->Panel4, fmMain->Panel5, fmMain->Panel8}) {
    EXPECT_EQ(Row->parentWidget(), fmMain);
    EXPECT_GT(Row->height(), 0);
    EXPECT_EQ(Row->geometry(), QRect(0, Top, fmMain->width(), Row->height()));
    Top += Row->height();
  }
  EXPECT_LE(Top, fmMain->height());
}

struct GroupRow {
  const TPanel* Row;
  const TGroupBox* Left;
  const TSplitter* Between;
  const TGroupBox* Right;
};

// Each row of two groups: the left one, the splitter and the right one side
// by side without a gap, filling the row; and the first file's groups in one
// column, the second's in the other, with the splitters one above the other.
TEST_F(LayoutTest, GroupsOfOneFileStandInOneColumn) {
  const GroupRow Rows[] = {
      {fmMain->Panel1, fmMain->GroupBox1, fmMain->Splitter1, fmMain->GroupBox2},
      {fmMain->Panel5, fmMain->GroupBox4, fmMain->Splitter3, fmMain->GroupBox3}};
  for (const GroupRow& Row : Rows) {
    SCOPED_TRACE(Row.Row->objectName().toStdString());
    const int Height = Row.Row->height();
    for (const QWidget* Part :
         {static_cast<const QWidget*>(Row.Left), static_cast<const QWidget*>(Row.Between),
          static_cast<const QWidget*>(Row.Right)}) {
      EXPECT_EQ(Part->parentWidget(), Row.Row);
    }
    EXPECT_EQ(Row.Left->geometry(), QRect(0, 0, Row.Left->width(), Height));
    EXPECT_EQ(Row.Between->geometry(), QRect(Row.Left->width(), 0, Row.Between->width(), Height));
    EXPECT_EQ(Row.Right->geometry(),
              QRect(Row.Between->geometry().right() + 1, 0,
                    Row.Row->width() - Row.Left->width() - Row.Between->width(), Height));
    EXPECT_GT(Row.Between->width(), 0);
  }
  EXPECT_EQ(InWindow(fmMain->GroupBox1).left(), InWindow(fmMain->GroupBox4).left());
  EXPECT_EQ(InWindow(fmMain->GroupBox1).width(), InWindow(fmMain->GroupBox4).width());
  EXPECT_EQ(InWindow(fmMain->GroupBox2).left(), InWindow(fmMain->GroupBox3).left());
  EXPECT_EQ(InWindow(fmMain->GroupBox2).width(), InWindow(fmMain->GroupBox3).width());
  EXPECT_EQ(InWindow(fmMain->Splitter1).left(), InWindow(fmMain->Splitter3).left());
}

struct BoxInGroup {
  const TGroupBox* Group;
  const TPanel* Inner;
  const TRichEdit* Box;
  bool FillsDown; // the inner panel reaches the group's frame at the bottom
};

// The box fills the panel, and the panel the group inside an even frame,
// below the caption: the path boxes down to the frame, the digest boxes a
// line high at the top.
TEST_F(LayoutTest, BoxesFillThePanelInsideTheirGroupBelowTheCaption) {
  const BoxInGroup Boxes[] = {{fmMain->GroupBox1, fmMain->Panel2, fmMain->RichEdit1, true},
                              {fmMain->GroupBox2, fmMain->Panel3, fmMain->RichEdit2, true},
                              {fmMain->GroupBox4, fmMain->Panel7, fmMain->RichEdit3, false},
                              {fmMain->GroupBox3, fmMain->Panel6, fmMain->RichEdit4, false}};
  for (const BoxInGroup& Row : Boxes) {
    SCOPED_TRACE(Row.Box->objectName().toStdString());
    EXPECT_EQ(Row.Box->parentWidget(), Row.Inner);
    EXPECT_EQ(Row.Inner->parentWidget(), Row.Group);
    EXPECT_EQ(Row.Box->geometry(), Row.Inner->rect());

    const QRect Inner = Row.Inner->geometry();
    const int Frame = Inner.left();
    EXPECT_GT(Frame, 0);
    EXPECT_EQ(Row.Group->width() - 1 - Inner.right(), Frame);
    EXPECT_GE(Inner.top(), QFontMetrics(Row.Group->font()).ascent())
        << "the panel covers the caption";
    if (Row.FillsDown) {
      EXPECT_EQ(Row.Group->height() - 1 - Inner.bottom(), Frame);
    } else {
      EXPECT_GT(Row.Group->height() - 1 - Inner.bottom(), Frame);
      EXPECT_GE(Inner.height(), QFontMetrics(Row.Box->font()).height());
    }
  }
}

// "Compare" and "Exit" stand at one place in bands of one height; the
// verdicts, once shown, at either side of "Exit", within the band and level
// with each other.
TEST_F(LayoutTest, ButtonsAndVerdictsShareTheirBands) {
  EXPECT_EQ(fmMain->SpeedButton1->parentWidget(), fmMain->Panel4);
  EXPECT_EQ(fmMain->SpeedButton2->parentWidget(), fmMain->Panel8);
  EXPECT_EQ(fmMain->Panel4->height(), fmMain->Panel8->height());
  EXPECT_EQ(fmMain->SpeedButton1->geometry(), fmMain->SpeedButton2->geometry());
  EXPECT_TRUE(fmMain->Panel4->rect().contains(fmMain->SpeedButton1->geometry()));

  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  const QRect Exit = fmMain->SpeedButton2->geometry();
  const QRect Left = fmMain->Label1->geometry();
  const QRect Right = fmMain->Label2->geometry();
  for (const TLabel* Label : {fmMain->Label1, fmMain->Label2}) {
    EXPECT_EQ(Label->parentWidget(), fmMain->Panel8);
    EXPECT_TRUE(Label->isVisible());
    EXPECT_TRUE(fmMain->Panel8->rect().contains(Label->geometry()));
  }
  EXPECT_LT(Left.right(), Exit.left());
  EXPECT_GT(Right.left(), Exit.right());
  EXPECT_EQ(Left.top(), Right.top());
  EXPECT_EQ(Left.height(), Right.height());
}

// No control lies over another of the same parent.
TEST_F(LayoutTest, NoControlOverlapsItsNeighbour) {
  const std::vector<const QWidget*> Controls = {
      fmMain->Panel1,    fmMain->Splitter1,    fmMain->GroupBox1, fmMain->Panel2,
      fmMain->RichEdit1, fmMain->GroupBox2,    fmMain->Panel3,    fmMain->RichEdit2,
      fmMain->Panel4,    fmMain->SpeedButton1, fmMain->Panel5,    fmMain->Splitter3,
      fmMain->GroupBox3, fmMain->Panel6,       fmMain->RichEdit4, fmMain->GroupBox4,
      fmMain->Panel7,    fmMain->RichEdit3,    fmMain->Panel8,    fmMain->Label1,
      fmMain->Label2,    fmMain->SpeedButton2};
  for (std::size_t I = 0; I < Controls.size(); ++I) {
    for (std::size_t J = I + 1; J < Controls.size(); ++J) {
      if (Controls[I]->parentWidget() == Controls[J]->parentWidget()) {
        EXPECT_FALSE(Controls[I]->geometry().intersects(Controls[J]->geometry()))
            << Controls[I]->objectName().toStdString() << " and "
            << Controls[J]->objectName().toStdString();
      }
    }
  }
}

// Where it stands is seen on real screens (placement-in-real-window.sh).
TEST_F(LayoutTest, WindowIsBorderlessAndFixed) {
  EXPECT_TRUE(fmMain->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(fmMain->size(), QSize(862, 446));
  EXPECT_EQ(fmMain->minimumSize(), fmMain->maximumSize());
  EXPECT_EQ(fmMain->windowTitle(), "Velisto");
  EXPECT_FALSE(fmMain->windowIcon().pixmap(32, 32).isNull());
  EXPECT_EQ(FillOf(*fmMain), clWindow);
}

TEST_F(LayoutTest, StartsWithEmptyBoxesAndNoVerdict) {
  for (const TRichEdit* Box :
       {fmMain->RichEdit1, fmMain->RichEdit2, fmMain->RichEdit3, fmMain->RichEdit4}) {
    EXPECT_EQ(Box->Text(), "");
    EXPECT_TRUE(Box->isReadOnly());
  }
  EXPECT_FALSE(fmMain->Label1->isVisible());
  EXPECT_FALSE(fmMain->Label2->isVisible());
}

// What each coloured control shows once the boxes hold text and the verdict
// is up: its colour where nothing is drawn over it (Spot, from its bottom
// right corner, or its top right for a group whose inner panel covers the
// rest), text in its text colour, and, where the text is all capitals and
// digits, text as high as its font's pixel size makes capitals.
struct Look {
  const char* Name;
  QColor Color;
  QPoint Spot;
  QColor TextColor;
  int FontPixels; // 0: its text has letters above or below the capitals
};

class LookTest : public WindowFixture, public testing::WithParamInterface<Look> {};

bool Near(QColor A, QColor B) {
  return std::abs(A.red() - B.red()) < 48 && std::abs(A.green() - B.green()) < 48 &&
         std::abs(A.blue() - B.blue()) < 48;
}

TEST_P(LookTest, ControlShowsItsColourAndItsText) {
  const Look& Row = GetParam();
  const std::string Abc = MakeFile("ABC", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  ASSERT_TRUE(fmMain->Label2->isVisible());
  const QWidget* Control = fmMain->findChild<QWidget*>(Row.Name);
  ASSERT_NE(Control, nullptr);
  const QImage Shot = fmMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect Area(Control->mapTo(fmMain, QPoint(0, 0)), Control->size());

  const QPoint Spot(Row.Spot.x() < 0 ? Area.right() + Row.Spot.x() : Area.left() + Row.Spot.x(),
                    Row.Spot.y() < 0 ? Area.bottom() + Row.Spot.y() : Area.top() + Row.Spot.y());
  EXPECT_EQ(Shot.pixelColor(Spot), Row.Color) << "at " << Spot.x() << "," << Spot.y();

  int Pixels = 0, Top = Area.bottom(), Bottom = Area.top();
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
    for (int X = Area.left(); X <= Area.right(); ++X) {
      if (Near(Shot.pixelColor(X, Y), Row.TextColor)) {
        ++Pixels;
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
      }
    }
  }
  EXPECT_GT(Pixels, 20) << "no text in its text colour";
  if (Row.FontPixels > 0) {
    // Capitals and digits stand 0.7 to 0.8 of the font's pixel size high in
    // the sans-serif faces that stand in for its own: a size of 13 or 21
    // pixels in place of 16 shows.
    const int Height = Bottom - Top + 1;
    EXPECT_GE(Height, Row.FontPixels * 7 / 10) << "capitals " << Height << " pixels high";
    EXPECT_LE(Height, Row.FontPixels * 8 / 10) << "capitals " << Height << " pixels high";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LookTest,
    testing::Values(Look{"GroupBox1", clYellow, {-4, 3}, clNavy, 0},
                    Look{"GroupBox2", clRed, {-4, 3}, clNavy, 0},
                    Look{"GroupBox3", clMoneyGreen, {-4, -4}, clNavy, 0},
                    Look{"GroupBox4", clMoneyGreen, {-4, -4}, clNavy, 0},
                    Look{"RichEdit1", clYellow, {-4, -4}, clWindowText, 0},
                    Look{"RichEdit2", clRed, {-4, -4}, clWindowText, 0},
                    Look{"RichEdit3", clMoneyGreen, {-4, -4}, clWindowText, 16},
                    Look{"RichEdit4", clMoneyGreen, {-4, -4}, clWindowText, 16},
                    Look{"Panel4", clSkyBlue, {3, 3}, clWindowText, 0},
                    Look{"Panel8", clSkyBlue, {3, 3}, clWindowText, 0},
                    Look{"Label2", clGreen, {-1, -1}, clWindowText, 0}),
    [](const testing::TestParamInfo<Look>& Info) { return std::string(Info.param.Name); });

TEST_F(LayoutTest, UncolouredPanelsShowButtonFaceAndButtonsTakeTheBandFont) {
  for (const TPanel* Panel : {fmMain->Panel1, fmMain->Panel2, fmMain->Panel5, fmMain->Panel7}) {
    EXPECT_EQ(FillOf(*Panel), clBtnFace);
  }
  for (const TSpeedButton* Button : {fmMain->SpeedButton1, fmMain->SpeedButton2}) {
    EXPECT_EQ(Button->font().pixelSize(), 21);
    EXPECT_TRUE(Button->font().bold());
  }
  EXPECT_EQ(fmMain->font().pixelSize(), 11);
  EXPECT_FALSE(fmMain->font().bold());
}

TEST_F(LayoutTest, TabMovesThroughTheFourBoxesOnly) {
  fmMain->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain));
  const std::vector<QWidget*> Order = {fmMain->RichEdit1, fmMain->RichEdit2, fmMain->RichEdit4,
                                       fmMain->RichEdit3, fmMain->RichEdit1};
  EXPECT_EQ(QApplication::focusWidget(), Order.front());
  for (std::size_t I = 1; I < Order.size(); ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Order[I]) << "after Tab number " << I;
  }
  EXPECT_EQ(fmMain->SpeedButton1->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(fmMain->SpeedButton2->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(DialogsShown.empty());
}

} // namespace
