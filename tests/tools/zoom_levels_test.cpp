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

}  // namespace
}  // namespace tools
