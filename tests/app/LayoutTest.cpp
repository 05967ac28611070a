// The window as defined: every control at its place, with its colour and
// font, the window's size, and the focus order. Positions hold
// at 96 pixels per inch.
#include "WindowFixture.h"

#include "Colors.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <map>

namespace {

struct Placement {
  const char* Name;
  const char* Inside;
  QRect Rect; // within the parent
};

// The definition's table of controls.
const Placement Placements[] = {
    {"Panel1", "fmMain", {0, 0, 862, 70}},      {"Splitter1", "Panel1", {428, 0, 3, 70}},
    {"GroupBox1", "Panel1", {0, 0, 428, 70}},   {"Panel2", "GroupBox1", {1, 17, 426, 52}},
    {"RichEdit1", "Panel2", {0, 0, 426, 52}},   {"GroupBox2", "Panel1", {431, 0, 431, 70}},
    {"Panel3", "GroupBox2", {1, 17, 429, 52}},  {"RichEdit2", "Panel3", {0, 0, 429, 52}},
    {"Panel4", "fmMain", {0, 70, 862, 51}},     {"SpeedButton1", "Panel4", {208, 8, 449, 41}},
    {"Panel5", "fmMain", {0, 121, 862, 70}},    {"Splitter3", "Panel5", {428, 0, 3, 70}},
    {"GroupBox3", "Panel5", {431, 0, 431, 70}}, {"Panel6", "GroupBox3", {1, 17, 429, 41}},
    {"RichEdit4", "Panel6", {0, 0, 429, 41}},   {"GroupBox4", "Panel5", {0, 0, 428, 70}},
    {"Panel7", "GroupBox4", {1, 17, 426, 41}},  {"RichEdit3", "Panel7", {0, 0, 426, 41}},
    {"Panel8", "fmMain", {0, 191, 862, 51}},    {"SpeedButton2", "Panel8", {208, 8, 449, 41}},
};

// Where the table puts the control in the window.
QRect RectInWindow(const char* Name) {
  std::map<std::string, const Placement*> ByName;
  for (const Placement& Row : Placements) {
    ByName[Row.Name] = &Row;
  }
  const Placement* Row = ByName.at(Name);
  QRect Rect = Row->Rect;
  for (auto Parent = ByName.find(Row->Inside); Parent != ByName.end();
       Parent = ByName.find(Parent->second->Inside)) {
    Rect.translate(Parent->second->Rect.topLeft());
  }
  return Rect;
}

class LayoutTest : public WindowFixture, public testing::WithParamInterface<Placement> {
protected:
  void SetUp() override {
    if (QGuiApplication::primaryScreen()->logicalDotsPerInch() != 96) {
      GTEST_SKIP() << "positions are given at 96 pixels per inch";
    }
    WindowFixture::SetUp();
  }
};

TEST_P(LayoutTest, ControlStandsAtItsTabledPlace) {
  const Placement& Row = GetParam();
  const QWidget* Control = fmMain->findChild<QWidget*>(Row.Name);
  ASSERT_NE(Control, nullptr);
  EXPECT_EQ(Control->parentWidget()->objectName(), Row.Inside);
  const QRect InWindow(Control->mapTo(fmMain, QPoint(0, 0)), Control->size());
  EXPECT_EQ(InWindow, RectInWindow(Row.Name));
}

INSTANTIATE_TEST_SUITE_P(Controls, LayoutTest, testing::ValuesIn(Placements),
                         [](const testing::TestParamInfo<Placement>& Info) {
                           return std::string(Info.param.Name);
                         });

TEST_F(WindowFixture, LabelsStandAtTheirPlaceSizedToTheirCaption) {
  for (const auto& [Label, Left] :
       {std::pair{fmMain->Label1, 56}, std::pair{fmMain->Label2, 712}}) {
    EXPECT_EQ(Label->parentWidget(), fmMain->Panel8);
    EXPECT_EQ(Label->pos(), QPoint(Left, 13));
    EXPECT_EQ(Label->Caption(), "Match");
    EXPECT_EQ(Label->Color(), clGreen);
    EXPECT_EQ(Label->width(), QFontMetrics(Label->font()).horizontalAdvance("Match"));
    EXPECT_EQ(Label->height(), 25);
  }
}

// Where it stands is seen on real screens (placement-in-real-window.sh).
TEST_F(WindowFixture, WindowIsBorderlessAndFixed) {
  EXPECT_TRUE(fmMain->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(fmMain->size(), QSize(862, 446));
  EXPECT_EQ(fmMain->minimumSize(), fmMain->maximumSize());
  EXPECT_EQ(fmMain->windowTitle(), "Velisto");
  EXPECT_FALSE(fmMain->windowIcon().pixmap(32, 32).isNull());
  EXPECT_EQ(fmMain->Color(), clWindow);
}

TEST_F(WindowFixture, StartsWithEmptyBoxesAndNoVerdict) {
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

TEST_F(WindowFixture, UncolouredPanelsShowButtonFaceAndButtonsTakeTheBandFont) {
  for (const TPanel* Panel : {fmMain->Panel1, fmMain->Panel2, fmMain->Panel5, fmMain->Panel7}) {
    EXPECT_EQ(Panel->Color(), clBtnFace);
  }
  for (const TSpeedButton* Button : {fmMain->SpeedButton1, fmMain->SpeedButton2}) {
    EXPECT_EQ(Button->font().pixelSize(), 21);
    EXPECT_TRUE(Button->font().bold());
  }
  EXPECT_EQ(fmMain->font().pixelSize(), 11);
  EXPECT_FALSE(fmMain->font().bold());
}

TEST_F(WindowFixture, TabMovesThroughTheFourBoxesOnly) {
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
