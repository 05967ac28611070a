// The splitters: each resizes its row's left group, within the limits, when
// the button is released; Esc cancels; the other row stays as it is; a shut
// group opens again and the row keeps its order whatever the drags.
#include "WindowFixture.h"

#include <QTest>
#include <QWindow>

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

// A drag as the mouse makes it: pressed, moved and released at points of the
// window, which Qt's window delivers to the control under the press.
void DragInWindow(const QWidget& Splitter, int ToX) {
  QWindow* Window = fmMain->windowHandle();
  const QPoint From = Splitter.mapTo(fmMain, Splitter.rect().center());
  const QPoint To(ToX, From.y());
  QTest::mousePress(Window, Qt::LeftButton, Qt::NoModifier, From);
  QTest::mouseMove(Window, To);
  QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, To);
}

class ReopenTest : public WindowFixture, public testing::WithParamInterface<RowKind> {};

TEST_P(ReopenTest, ShutGroupOpensAgainAndTheRowKeepsItsOrder) {
  const Row Dragged = RowOf(GetParam());
  // Where each drag ends, in the window, and the left group's width then.
  const std::pair<int, int> Drags[] = {{5, 0},  {301, 300}, {201, 200}, {0, 0},
                                       {31, 0}, {32, 31},   {860, 829}, {428, 427}};
  for (const auto& [ToX, LeftWidth] : Drags) {
    DragInWindow(*Dragged.Splitter, ToX);
    EXPECT_EQ(Dragged.Left->geometry(), QRect(0, 0, LeftWidth, 70)) << "after a drag to " << ToX;
    EXPECT_EQ(Dragged.Splitter->geometry(), QRect(LeftWidth, 0, 3, 70));
    EXPECT_EQ(Dragged.Right->geometry(), QRect(LeftWidth + 3, 0, 859 - LeftWidth, 70));
  }
  ExpectUntouched(OtherRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, ReopenTest, testing::Values(RowKind::Paths, RowKind::Digests),
                         [](const testing::TestParamInfo<RowKind>& Info) {
                           return Info.param == RowKind::Paths ? "Paths" : "Digests";
                         });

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
