// What the flat buttons and the verdict labels paint.
#include "WindowFixture.h"

#include "Colors.h"

#include <QImage>

namespace {

enum class ButtonState { Idle, UnderMouse, Pressed };

struct EdgeCase {
  const char* Name;
  ButtonState State;
  TColor TopLeft;
  TColor BottomRight;
};

class FlatButtonTest : public WindowFixture, public testing::WithParamInterface<EdgeCase> {};

TEST_P(FlatButtonTest, DrawsTheEdgeOfItsState) {
  const EdgeCase& Case = GetParam();
  TSpeedButton& Button = *fmMain->SpeedButton1;
  Button.setAttribute(Qt::WA_UnderMouse, Case.State == ButtonState::UnderMouse);
  Button.setDown(Case.State == ButtonState::Pressed);

  const QImage Face = Button.grab().toImage();

  EXPECT_EQ(Face.pixel(0, 0), Case.TopLeft.rgb());
  EXPECT_EQ(Face.pixel(Face.width() - 1, Face.height() - 1), Case.BottomRight.rgb());
  EXPECT_EQ(Face.pixel(1, Face.height() / 2), clBtnFace.rgb()) << "the edge is one pixel wide";
}

INSTANTIATE_TEST_SUITE_P(
    States, FlatButtonTest,
    testing::Values(EdgeCase{"Idle", ButtonState::Idle, clBtnFace, clBtnFace},
                    EdgeCase{"UnderMouse", ButtonState::UnderMouse, clBtnHighlight, clBtnShadow},
                    EdgeCase{"Pressed", ButtonState::Pressed, clBtnShadow, clBtnHighlight}),
    [](const testing::TestParamInfo<EdgeCase>& Info) { return Info.param.Name; });

TEST_F(WindowFixture, VerdictLabelFillsItsRectangle) {
  TLabel& Label = *fmMain->Label1;
  Label.SetCaption("No Match!");
  Label.SetColor(clRed);
  Label.show();

  const QImage Painted = Label.grab().toImage();

  EXPECT_EQ(Painted.size(), Label.size());
  EXPECT_EQ(Painted.pixelColor(0, Painted.height() - 1), clRed);
  EXPECT_EQ(Painted.pixelColor(Painted.width() - 1, 0), clRed);
}

} // namespace
