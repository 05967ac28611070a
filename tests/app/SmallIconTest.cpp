// The 16 and 24 pixel icons, as the build renders and installs them, are
// drawn on whole pixels: every pixel is clear or one of the drawing's own
// colours. A drawing scaled down from a larger one blends its outlines into
// the fills, and those in-between pixels are what this catches.
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The colours of the drawing, by name.
const std::map<QRgb, std::string> DrawingColours = {{qRgb(0, 0, 128), "navy outline"},
                                                    {qRgb(166, 202, 240), "back document"},
                                                    {qRgb(255, 255, 255), "white"},
                                                    {qRgb(0, 128, 0), "green badge"}};

class SmallIconTest : public testing::TestWithParam<int> {};

TEST_P(SmallIconTest, EveryPixelIsClearOrADrawingColour) {
  const int Size = GetParam();
  const QString File = QStringLiteral(VELISTO_ICON_FOLDER "/%1x%1/apps/velisto.png").arg(Size);
  const QImage Icon = QImage(File).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(Icon.size(), QSize(Size, Size)) << File.toStdString();

  std::map<std::string, int> Seen;
  int Blends = 0;
  std::string FirstBlend;
  for (int Y = 0; Y < Size; ++Y) {
    for (int X = 0; X < Size; ++X) {
      const QRgb Pixel = Icon.pixel(X, Y);
      if (qAlpha(Pixel) == 0) {
        continue;
      }
      const auto Colour = DrawingColours.find(Pixel);
      if (Colour != DrawingColours.end()) {
        ++Seen[Colour->second];
      } else if (Blends++ == 0) {
        FirstBlend = std::to_string(X) + "," + std::to_string(Y) + " " +
                     QColor::fromRgba(Pixel).name(QColor::HexArgb).toStdString();
      }
    }
  }
  EXPECT_EQ(Blends, 0) << "the first at " << FirstBlend;
  for (const auto& [Rgb, Name] : DrawingColours) {
    EXPECT_GT(Seen[Name], 0) << "no " << Name << " pixel";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallIconTest, testing::Values(16, 24));

} // namespace
