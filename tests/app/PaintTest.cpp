// What the flat buttons and the verdict labels paint, and the window under a
// dark desktop theme.
#include "WindowFixture.h"

#include "Colors.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

enum class MouseAction { Move, Press, Release };

struct MouseStep {
  MouseAction Action;
  bool OnButton;
  TColor TopLeft;
  TColor BottomRight;
};

// The window tests of this file, under its name.
using PaintTest = WindowFixture;

// The mouse over "Compare", pressed, moved off and back while held, and
// released off it, through the window as the mouse does it: idle the face
// has no edge, under the mouse a raised one and pressed a sunken one, each
// one pixel wide; the edge follows the mouse, and no click happens.
TEST_F(PaintTest, FlatButtonDrawsTheEdgeOfItsState) {
  QWindow* Window = fmMain->windowHandle();
  TSpeedButton& Button = *fmMain->SpeedButton1;
  const QPoint On = Button.mapTo(fmMain, Button.rect().center());
  const QPoint Off(On.x(), 400); // the bare background below the bands
  const MouseStep Steps[] = {
      {MouseAction::Move, false, clBtnFace, clBtnFace},
      {MouseAction::Move, true, clBtnHighlight, clBtnShadow},
      {MouseAction::Press, true, clBtnShadow, clBtnHighlight},
      {MouseAction::Move, false, clBtnFace, clBtnFace},
      {MouseAction::Move, true, clBtnShadow, clBtnHighlight},
      {MouseAction::Move, false, clBtnFace, clBtnFace},
      {MouseAction::Release, false, clBtnFace, clBtnFace},
  };
  for (std::size_t I = 0; I < std::size(Steps); ++I) {
    const MouseStep& Step = Steps[I];
    const QPoint At = Step.OnButton ? On : Off;
    switch (Step.Action) {
    case MouseAction::Move:
      QTest::mouseMove(Window, At);
      break;
    case MouseAction::Press:
      QTest::mousePress(Window, Qt::LeftButton, Qt::NoModifier, At);
      break;
    case MouseAction::Release:
      QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, At);
      break;
    }
    const QImage Face = Button.grab().toImage();
    EXPECT_EQ(Face.pixel(0, 0), Step.TopLeft.rgb()) << "step " << I;
    EXPECT_EQ(Face.pixel(Face.width() - 1, Face.height() - 1), Step.BottomRight.rgb())
        << "step " << I;
    for (const int InsideTheEdge : {1, Face.width() - 2}) {
      EXPECT_EQ(Face.pixel(InsideTheEdge, Face.height() / 2), clBtnFace.rgb())
          << "step " << I << ": the edge is one pixel wide";
    }
  }
  EXPECT_TRUE(DialogsShown.empty()) << "a release off the button is no click";
}

TEST_F(PaintTest, VerdictLabelFillsItsRectangle) {
  TLabel& Label = *fmMain->Label1;
  Label.SetCaption("No Match!");
  Label.SetColor(clRed);
  Label.show();

  const QImage Painted = Label.grab().toImage();

  EXPECT_EQ(Painted.size(), Label.size());
  EXPECT_EQ(Painted.pixelColor(0, Painted.height() - 1), clRed);
  EXPECT_EQ(Painted.pixelColor(Painted.width() - 1, 0), clRed);
}

// A desktop's dark theme: light text on dark grey.
QPalette DarkDesktopPalette() {
  QPalette Palette(QColor(220, 220, 220), QColor(53, 53, 53));
  Palette.setColor(QPalette::Base, QColor(42, 42, 42));
  Palette.setColor(QPalette::Text, QColor(220, 220, 220));
  return Palette;
}

// The darkest pixel's lightness in a control's rectangle of the window.
int DarkestIn(const QImage& Window, const QWidget& Control) {
  const QRect Area(Control.mapTo(fmMain, QPoint(0, 0)), Control.size());
  int Darkest = 255;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
    for (int X = Area.left(); X <= Area.right(); ++X) {
      Darkest = std::min(Darkest, QColor(Window.pixel(X, Y)).lightness());
    }
  }
  return Darkest;
}

enum class ThemeChange { BeforeTheWindow, WhileShown };

class DarkThemeTest : public WindowFixture, public testing::WithParamInterface<ThemeChange> {
protected:
  void SetUp() override {
    DesktopPalette = QApplication::palette();
    if (GetParam() == ThemeChange::BeforeTheWindow) {
      QApplication::setPalette(DarkDesktopPalette());
    }
    WindowFixture::SetUp();
    if (GetParam() == ThemeChange::WhileShown) {
      QApplication::setPalette(DarkDesktopPalette());
      QCoreApplication::processEvents();
    }
  }
  void TearDown() override {
    WindowFixture::TearDown();
    QApplication::setPalette(DesktopPalette);
  }

  QPalette DesktopPalette;
};

TEST_P(DarkThemeTest, WindowKeepsItsOwnColours) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();

  const QImage Shot = fmMain->grab().toImage();

  for (const TRichEdit* Box : {fmMain->RichEdit1, fmMain->RichEdit3}) {
    EXPECT_LT(DarkestIn(Shot, *Box), 64)
        << Box->objectName().toStdString() << " shows no dark text";
  }
  EXPECT_EQ(Shot.pixelColor(431, 400), clWindow) << "the bare background";
  const QPoint ButtonCorner = fmMain->SpeedButton1->mapTo(fmMain, QPoint(3, 3));
  EXPECT_EQ(Shot.pixelColor(ButtonCorner), clBtnFace);
  EXPECT_EQ(Shot.pixelColor(fmMain->Label1->mapTo(fmMain, QPoint(0, 0))), clGreen);
}

INSTANTIATE_TEST_SUITE_P(Changes, DarkThemeTest,
                         testing::Values(ThemeChange::BeforeTheWindow, ThemeChange::WhileShown),
                         [](const testing::TestParamInfo<ThemeChange>& Info) {
                           return Info.param == ThemeChange::BeforeTheWindow ? "BeforeTheWindow"
                                                                             : "WhileShown";
                         });

} // namespace
