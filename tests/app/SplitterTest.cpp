// The splitters: each resizes its row's left group, within the limits, when
// the button is released; Esc cancels; the other row stays as it is; a shut
// group opens again and the row keeps its order whatever the drags.
#include "WindowFixture.h"

#include "Colors.h"

#include <QTest>
#include <QWindow>

#include <vector>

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

// A drag as the mouse makes it: pressed on the splitter, moved and released
// at a point of the window, which Qt's window delivers to the control under
// the press.
void DragInWindow(const QWidget& Splitter, int ToX) {
  QWindow* Window = fmMain->windowHandle();
  const QPoint From = Splitter.mapTo(fmMain, Splitter.rect().center());
  const QPoint To(ToX, From.y());
  QTest::mousePress(Window, Qt::LeftButton, Qt::NoModifier, From);
  QTest::mouseMove(Window, To);
  QTest::mouseRelease(Window, Qt::LeftButton, Qt::NoModifier, To);
}

struct DragStep {
  int ToX;       // where the drag ends, in the window
  int LeftWidth; // the left group's width then
};

// Drags one after another, each from where the splitter then stands (its
// middle is at x 429 as the definition leaves it).
struct DragCase {
  const char* Name;
  std::vector<DragStep> Steps;
};

const DragCase DragCases[] = {
    {"Narrower", {{329, 328}}},
    {"Wider", {{629, 628}}},
    {"JustAboveTheMinimum", {{32, 31}}},
    {"ToTheMinimumShuts", {{31, 0}}},
    {"PastTheLeftEdgeShuts", {{-571, 0}}},
    {"RightKeepsItsMinimum", {{831, 829}}},
    {"PastTheRightEdge", {{1429, 829}}},
    {"ShutGroupOpensAgainAndTheRowKeepsItsOrder",
     {{5, 0}, {301, 300}, {201, 200}, {0, 0}, {31, 0}, {32, 31}, {860, 829}, {428, 427}}},
};

class SplitterDragTest : public WindowFixture,
                         public testing::WithParamInterface<std::tuple<RowKind, DragCase>> {};

TEST_P(SplitterDragTest, ResizesItsRowWithinTheLimits) {
  const auto& [Kind, Case] = GetParam();
  const Row Dragged = RowOf(Kind);

  for (const auto& [ToX, LeftWidth] : Case.Steps) {
    DragInWindow(*Dragged.Splitter, ToX);
    EXPECT_EQ(Dragged.Left->geometry(), QRect(0, 0, LeftWidth, 70)) << "after a drag to " << ToX;
    EXPECT_EQ(Dragged.Splitter->geometry(), QRect(LeftWidth, 0, 3, 70));
    EXPECT_EQ(Dragged.Right->geometry(), QRect(LeftWidth + 3, 0, 859 - LeftWidth, 70));
  }
  ExpectUntouched(OtherRow(Kind));
}

INSTANTIATE_TEST_SUITE_P(Drags, SplitterDragTest,
                         testing::Combine(testing::Values(RowKind::Paths, RowKind::Digests),
                                          testing::ValuesIn(DragCases)),
                         [](const testing::TestParamInfo<std::tuple<RowKind, DragCase>>& Info) {
                           return std::string(std::get<0>(Info.param) == RowKind::Paths
                                                  ? "Paths"
                                                  : "Digests") +
                                  std::get<1>(Info.param).Name;
                         });

// The window tests of this file, under its name.
using SplitterTest = WindowFixture;

// What stands at X, half-way down the splitter's row: the line while a drag
// shows it there.
QWidget* InRowAt(const TSplitter& Splitter, int X) {
  return Splitter.parentWidget()->childAt(X, Splitter.height() / 2);
}

TEST_F(SplitterTest, LineShowsTheBoundaryUntilRelease) {
  TSplitter& Splitter = *fmMain->Splitter3;
  PressSplitter(Splitter);
  MoveSplitter(Splitter, -128);

  QWidget* Line = InRowAt(Splitter, 301);
  ASSERT_NE(Line, nullptr);
  EXPECT_EQ(Line->geometry(), QRect(300, 0, 3, 70));
  EXPECT_EQ(FillOf(*Line), clWindowFrame);
  ExpectUntouched(RowOf(RowKind::Digests));

  ReleaseSplitter(Splitter, -128);
  EXPECT_FALSE(Line->isVisible());
  EXPECT_EQ(fmMain->GroupBox4->width(), 300);
}

TEST_F(SplitterTest, EscapeCancelsTheDrag) {
  TSplitter& Splitter = *fmMain->Splitter1;
  PressSplitter(Splitter);
  MoveSplitter(Splitter, 150);
  QWidget* Line = InRowAt(Splitter, fmMain->GroupBox1->width() + 151);
  ASSERT_NE(Line, nullptr);
  ASSERT_EQ(Line->geometry().left(), fmMain->GroupBox1->width() + 150);
  // Typed as a user would: to the window, which has the focus in a path box.
  QTest::keyClick(fmMain->windowHandle(), Qt::Key_Escape);

  EXPECT_FALSE(Splitter.Dragging());
  EXPECT_FALSE(Line->isVisible());
  MoveSplitter(Splitter, 200);
  ReleaseSplitter(Splitter, 200);
  ExpectUntouched(RowOf(RowKind::Paths));
}

} // namespace
