// Each group box's frame as it reaches the screen, in device pixels, at the
// scale the run is given (QT_SCALE_FACTOR): whole and one pixel wide on the
// outermost device pixels the box covers, with nothing inside it painting
// over it.
#include "WindowFixture.h"

#include "Colors.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <vector>

namespace {

struct FramedGroup {
  const char* Name;
};

class GroupFrameTest : public WindowFixture, public testing::WithParamInterface<FramedGroup> {
protected:
  // What the window paints, one image pixel a device pixel.
  QImage Shown() const { return fmMain->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

bool IsFrame(const QImage& Image, int X, int Y) {
  return Image.pixel(X, Y) == clWindowFrame.rgb();
}

// The places along a row or a column of the image where the frame colour
// shows, from First to Last.
std::vector<int> FrameRuns(const QImage& Image, bool AlongRow, int At, int First, int Last) {
  std::vector<int> Found;
  for (int I = First; I <= Last; ++I) {
    if (AlongRow ? IsFrame(Image, I, At) : IsFrame(Image, At, I)) {
      Found.push_back(I);
    }
  }
  return Found;
}

TEST_P(GroupFrameTest, FrameIsWholeAndOneDevicePixelWide) {
  const QWidget* Group = fmMain->findChild<QWidget*>(GetParam().Name);
  ASSERT_NE(Group, nullptr);
  const QImage Image = Shown();
  const qreal Ratio = fmMain->devicePixelRatioF();
  ASSERT_EQ(Image.width(), std::lround(fmMain->width() * Ratio));

  // The device pixels the group wholly covers, and where its frame starts:
  // half a text line (8 layout pixels) below its top.
  const QRect InWindow(Group->mapTo(fmMain, QPoint(0, 0)), Group->size());
  const int Left = static_cast<int>(std::ceil(InWindow.left() * Ratio));
  const int Right = static_cast<int>(std::floor((InWindow.right() + 1) * Ratio)) - 1;
  const int Top = static_cast<int>(std::ceil((InWindow.top() + 8) * Ratio));
  const int Bottom = static_cast<int>(std::floor((InWindow.bottom() + 1) * Ratio)) - 1;

  // Across the group below its caption: the left and the right edge, each
  // one pixel, and nothing between them in the frame's colour.
  for (const int Row : {Top + 1, (Top + Bottom) / 2, Bottom - 1}) {
    EXPECT_EQ(FrameRuns(Image, true, Row, Left - 2, Right + 2), (std::vector<int>{Left, Right}))
        << "across device row " << Row;
  }
  // Down the group right of its caption: the top and the bottom edge.
  const int PastCaption = Left + (Right - Left) * 3 / 4;
  for (const int Column : {PastCaption, Right - 1}) {
    EXPECT_EQ(FrameRuns(Image, false, Column, Top - 2, Bottom + 2), (std::vector<int>{Top, Bottom}))
        << "down device column " << Column;
  }
  // The edges whole from corner to corner.
  for (int Y = Top; Y <= Bottom; ++Y) {
    ASSERT_TRUE(IsFrame(Image, Left, Y) && IsFrame(Image, Right, Y)) << "device row " << Y;
  }
  for (int X = Left; X <= Right; ++X) {
    ASSERT_TRUE(IsFrame(Image, X, Bottom)) << "device column " << X;
  }
  // The top edge left of the caption, which begins 8 layout pixels in, and
  // right of it.
  for (int X = Left; X < Left + static_cast<int>(6 * Ratio); ++X) {
    ASSERT_TRUE(IsFrame(Image, X, Top)) << "device column " << X;
  }
  for (int X = PastCaption; X <= Right; ++X) {
    ASSERT_TRUE(IsFrame(Image, X, Top)) << "device column " << X;
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupFrameTest,
                         testing::Values(FramedGroup{"GroupBox1"}, FramedGroup{"GroupBox2"},
                                         FramedGroup{"GroupBox3"}, FramedGroup{"GroupBox4"}),
                         [](const testing::TestParamInfo<FramedGroup>& Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
