// The splitters: each resizes its row's left group, within the limits, when
// the button is released; Esc cancels; the other row stays as it is.
#include "WindowFixture.h"

#include <QTest>

namespace {

struct Row {
  TSplitter* Splitter;
  QWidget* Left;
  QWidget* Right;
};

enum class RowKind { Paths, Digests };

Row RowOf(RowKind Kind) {
  if (Kind == RowKind::Paths) {
    return {fmMain->Splitter1, fmMain->GroupBox1, fmMain->GroupBox2};
  }
  return {fmMain->Splitter3, fmMain->GroupBox4, fmMain->GroupBox3};
}

Row OtherRow(RowKind Kind) {
  return RowOf(Kind == RowKind::Paths ? RowKind::Digests : RowKind::Paths);
}

// The row as the definition leaves it.
void ExpectUntouched(const Row& Row) {
  EXPECT_EQ(Row.Left->geometry(), QRect(0, 0, 428, 70));
  EXPECT_EQ(Row.Splitter->geometry(), QRect(428, 0, 3, 70));
  EXPECT_EQ(Row.Right->geometry(), QRect(431, 0, 431, 70));
}

struct DragCase {
  const char* Name;
  int Drag;
  int LeftWidth;
};

class SplitterDragTest : public WindowFixture,
                         public testing::WithParamInterface<std::tuple<RowKind, DragCase>> {};

TEST_P(SplitterDragTest, ResizesItsRowWithinTheLimits) {
  const auto& [Kind, Case] = GetParam();
  const Row Dragged = RowOf(Kind);

  DragSplitter(*Dragged.Splitter, Case.Drag);

  EXPECT_EQ(Dragged.Left->geometry(), QRect(0, 0, Case.LeftWidth, 70));
  EXPECT_EQ(Dragged.Splitter->geometry(), QRect(Case.LeftWidth, 0, 3, 70));
  EXPECT_EQ(Dragged.Right->geometry(), QRect(Case.LeftWidth + 3, 0, 859 - Case.LeftWidth, 70));
  ExpectUntouched(OtherRow(Kind));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SplitterDragTest,
    testing::Combine(testing::Values(RowKind::Paths, RowKind::Digests),
                     testing::Values(DragCase{"Narrower", -100, 328}, DragCase{"Wider", 200, 628},
                                     DragCase{"JustAboveTheMinimum", -397, 31},
                                     DragCase{"ToTheMinimumShuts", -398, 0},
                                     DragCase{"PastTheLeftEdgeShuts", -1000, 0},
                                     DragCase{"RightKeepsItsMinimum", 401, 829},
                                     DragCase{"PastTheRightEdge", 1000, 829})),
    [](const testing::TestParamInfo<std::tuple<RowKind, DragCase>>& Info) {
      return std::string(std::get<0>(Info.param) == RowKind::Paths ? "Paths" : "Digests") +
             std::get<1>(Info.param).Name;
    });

TEST_F(WindowFixture, ShutGroupOpensAgain) {
  DragSplitter(*fmMain->Splitter1, -420);
  ASSERT_EQ(fmMain->GroupBox1->width(), 0);
  DragSplitter(*fmMain->Splitter1, 200);
  EXPECT_EQ(fmMain->GroupBox1->width(), 200);
  EXPECT_EQ(fmMain->GroupBox2->geometry(), QRect(203, 0, 659, 70));
}

TEST_F(WindowFixture, LineShowsTheBoundaryUntilRelease) {
  TSplitter& Splitter = *fmMain->Splitter3;
  PressSplitter(Splitter);
  MoveSplitter(Splitter, -128);

  EXPECT_TRUE(Splitter.DragLine().isVisible());
  EXPECT_EQ(Splitter.DragLine().geometry(), QRect(300, 0, 3, 70));
  ExpectUntouched(RowOf(RowKind::Digests));

  ReleaseSplitter(Splitter, -128);
  EXPECT_FALSE(Splitter.DragLine().isVisible());
  EXPECT_EQ(fmMain->GroupBox4->width(), 300);
}

TEST_F(WindowFixture, EscapeCancelsTheDrag) {
  TSplitter& Splitter = *fmMain->Splitter1;
  PressSplitter(Splitter);
  MoveSplitter(Splitter, 150);
  // Typed as a user would: to the window, which has the focus in a path box.
  QTest::keyClick(fmMain->windowHandle(), Qt::Key_Escape);

  EXPECT_FALSE(Splitter.Dragging());
  EXPECT_FALSE(Splitter.DragLine().isVisible());
  MoveSplitter(Splitter, 200);
  ReleaseSplitter(Splitter, 200);
  ExpectUntouched(RowOf(RowKind::Paths));
}

} // namespace
