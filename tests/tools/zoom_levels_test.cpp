#include "tools/zoom_levels.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

struct WholeCase {
  float size, shownWidth, shownHeight;
  float expected;
};

class WholeWorld : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeWorld, FitsTheTighterSideOfAnEightyBySixtyWorld) {
  const WholeCase c = GetParam();
  EXPECT_FLOAT_EQ(SizeShowingWhole(c.size, c.shownWidth, c.shownHeight, 80, 60), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, WholeWorld,
    ::testing::Values(
        // 10 cells high and 16 wide shown: the height decides (60 rows need 6 times the size).
        WholeCase{5, 16, 10, 30},
        // A tall, narrow view: the width decides (80 columns in 8 shown).
        WholeCase{5, 8, 10, 50},
        // Already showing the whole world, with room to spare: the size shrinks to fit.
        WholeCase{40, 160, 100, 24},
        // Exactly fitting already: the size stays.
        WholeCase{30, 80, 60, 30},
        // No view to show it in.
        WholeCase{5, 0, 10, 0}, WholeCase{5, 16, 0, 0}, WholeCase{0, 16, 10, 0}));

TEST(ActualSize, GivesThirtyTwoPixelsACell) {
  // 1000 pixels high at 32 a cell: 31.25 cells, half of them above the centre.
  EXPECT_FLOAT_EQ(SizeAtPixelsPerCell(1000), 15.625f);
  EXPECT_FLOAT_EQ(SizeAtPixelsPerCell(640, 64), 5);
  EXPECT_FLOAT_EQ(SizeAtPixelsPerCell(640, 0), 0);
}

struct LabelCase {
  float size, screenHeight;
  const char* label;
};

class Label : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Label, NamesThePerCentOfThirtyTwoPixelsACell) {
  const LabelCase c = GetParam();
  EXPECT_EQ(ZoomLabel(c.size, c.screenHeight), c.label);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Label,
                         ::testing::Values(LabelCase{15.625f, 1000, "100%"}, LabelCase{31.25f, 1000, "50%"},
                                           LabelCase{7.8125f, 1000, "200%"},
                                           // 1000 / 60 = 16.67 pixels a cell: 52.08 %, rounded.
                                           LabelCase{30, 1000, "52%"}, LabelCase{0, 1000, ""},
                                           LabelCase{10, 0, ""}));

TEST(Label, ReadsBackTheActualSize) {
  for (float height : {600.f, 768.f, 1000.f, 1080.f, 2160.f})
    EXPECT_EQ(ZoomLabel(SizeAtPixelsPerCell(height), height), "100%") << height;
}

struct StepCase {
  float pixelsPerCell;
  ZoomStep step;
  float minSize, maxSize;
  float expectedPixelsPerCell;
};

class WholeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(WholeStep, LandsOnAWholeNumberOfPixelsACellInsideTheLimits) {
  const StepCase c = GetParam();
  constexpr float kHeight = 800;
  const float size = kHeight / (2 * c.pixelsPerCell);
  const float next = NextWholeZoomSize(size, kHeight, c.step, c.minSize, c.maxSize);
  EXPECT_FLOAT_EQ(kHeight / (2 * next), c.expectedPixelsPerCell);
}

// On 800 pixels, sizes 6.25 and 40 are 64 and 10 pixels a cell.
INSTANTIATE_TEST_SUITE_P(
    Levels, WholeStep,
    ::testing::Values(
        // A quarter more or fewer pixels a cell, rounded to whole ones.
        StepCase{32, ZoomStep::In, 6.25f, 40, 40}, StepCase{32, ZoomStep::Out, 6.25f, 40, 26},
        // From a level between whole ones (the whole world shown) to a whole one.
        StepCase{12.16f, ZoomStep::In, 6.25f, 40, 15}, StepCase{12.16f, ZoomStep::Out, 6.25f, 40, 10},
        // Close to the limits: the nearest whole level inside them.
        StepCase{60, ZoomStep::In, 6.25f, 40, 64}, StepCase{13, ZoomStep::Out, 6.25f, 36, 12},
        // At a limit: no whole level lies further that way, the size stays.
        StepCase{64, ZoomStep::In, 6.25f, 40, 64}, StepCase{10, ZoomStep::Out, 6.25f, 40, 10},
        StepCase{11.5f, ZoomStep::Out, 6.25f, 36, 11.5f},
        // Few pixels a cell: each step still moves by one whole pixel at least.
        StepCase{3, ZoomStep::In, 0.1f, 1000, 4}, StepCase{2, ZoomStep::Out, 0.1f, 1000, 1},
        StepCase{1, ZoomStep::Out, 0.1f, 1000, 1}));

TEST(WholeStep, LeavesTheSizeForNoScreenOrNoLimits) {
  EXPECT_FLOAT_EQ(NextWholeZoomSize(12.5f, 0, ZoomStep::In, 6.25f, 40), 12.5f);
  EXPECT_FLOAT_EQ(NextWholeZoomSize(12.5f, 800, ZoomStep::In, 0, 40), 12.5f);
  EXPECT_FLOAT_EQ(NextWholeZoomSize(12.5f, 800, ZoomStep::Out, 40, 6.25f), 12.5f);
}

struct AnchorCase {
  platform::Vector2 centre, anchor;
  float oldSize, newSize;
};

class Anchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchor, KeepsThePointAtTheSameFractionOfTheView) {
  const AnchorCase c = GetParam();
  const platform::Vector2 moved = CentreKeepingPoint(c.centre, c.anchor, c.oldSize, c.newSize);
  // The anchor's offset from the centre, in view heights, is what puts it
  // on a screen pixel; it must not change.
  const platform::Vector2 before = (c.anchor - c.centre) / c.oldSize;
  const platform::Vector2 after = (c.anchor - moved) / c.newSize;
  EXPECT_NEAR(after.x, before.x, 1e-5);
  EXPECT_NEAR(after.y, before.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Points, Anchor,
                         ::testing::Values(AnchorCase{{0, 0}, {10, -5}, 12.5f, 10},
                                           AnchorCase{{-20, 7}, {-31, 12}, 10, 12.5f},
                                           AnchorCase{{3, 3}, {3, 3}, 40, 6.25f},
                                           AnchorCase{{0.5f, 0.5f}, {-39, 29}, 33, 15}));

TEST(Anchor, HalvingTheSizeHalvesTheDistanceToTheAnchor) {
  const platform::Vector2 moved = CentreKeepingPoint({0, 0}, {8, -4}, 20, 10);
  EXPECT_FLOAT_EQ(moved.x, 4);
  EXPECT_FLOAT_EQ(moved.y, -2);
  EXPECT_EQ(CentreKeepingPoint({1, 2}, {8, -4}, 0, 10), (platform::Vector2{1, 2})) << "no size to scale from";
}

}  // namespace
}  // namespace tools
