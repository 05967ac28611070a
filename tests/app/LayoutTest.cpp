// The window as defined: every control at its place, with its colour and
// font, the window's size and placement, and the focus order. Positions hold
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

TEST_F(WindowFixture, WindowIsBorderlessFixedAndCentredOnThePrimaryScreen) {
  EXPECT_TRUE(fmMain->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(fmMain->size(), QSize(862, 446));
  EXPECT_EQ(fmMain->minimumSize(), fmMain->maximumSize());
  EXPECT_EQ(fmMain->windowTitle(), "Velisto");
  EXPECT_FALSE(fmMain->windowIcon().pixmap(32, 32).isNull());
  const QRect Screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(fmMain->pos(), QPoint(Screen.left() + std::max(0, (Screen.width() - 862) / 2),
                                  Screen.top() + std::max(0, (Screen.height() - 446) / 2)));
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

struct Look {
  const char* Name;
  QColor Color;
  int FontPixels;
  QColor FontColor;
};

class LookTest : public WindowFixture, public testing::WithParamInterface<Look> {};

// The colour a control paints itself with, whatever kind it is.
QColor ColorOf(const QWidget& Control) {
  if (const auto* Group = dynamic_cast<const TGroupBox*>(&Control)) {
    return Group->Color();
  }
  if (const auto* Panel = dynamic_cast<const TPanel*>(&Control)) {
    return Panel->Color();
  }
  if (const auto* Label = dynamic_cast<const TLabel*>(&Control)) {
    return Label->Color();
  }
  return Control.palette().color(QPalette::Base);
}

TEST_P(LookTest, ControlHasItsColourAndFont) {
  const Look& Row = GetParam();
  const QWidget* Control = fmMain->findChild<QWidget*>(Row.Name);
  ASSERT_NE(Control, nullptr);
  EXPECT_EQ(ColorOf(*Control), Row.Color);
  EXPECT_EQ(Control->font().pixelSize(), Row.FontPixels);
  EXPECT_TRUE(Control->font().bold());
  EXPECT_EQ(Control->palette().color(QPalette::WindowText), Row.FontColor);
}

INSTANTIATE_TEST_SUITE_P(Controls, LookTest,
                         testing::Values(Look{"GroupBox1", clYellow, 13, clNavy},
                                         Look{"GroupBox2", clRed, 13, clNavy},
                                         Look{"GroupBox3", clMoneyGreen, 13, clNavy},
                                         Look{"GroupBox4", clMoneyGreen, 13, clNavy},
                                         Look{"RichEdit1", clYellow, 13, clWindowText},
                                         Look{"RichEdit2", clRed, 13, clWindowText},
                                         Look{"RichEdit3", clMoneyGreen, 16, clWindowText},
                                         Look{"RichEdit4", clMoneyGreen, 16, clWindowText},
                                         Look{"Panel4", clSkyBlue, 21, clWindowText},
                                         Look{"Panel8", clSkyBlue, 21, clWindowText},
                                         Look{"Label2", clGreen, 21, clWindowText}),
                         [](const testing::TestParamInfo<Look>& Info) {
                           return std::string(Info.param.Name);
                         });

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
