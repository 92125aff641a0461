/*
 * Checks the keypad's layout arithmetic on plain sizes, without a scene. One side of the safe area
 * picks the base and the icon fit, and the other is divided into cells: on desktop the width picks
 * and the height is divided, on phones the reverse. The later tests cover the helpers for poses,
 * positions and column widths.
 */
#include "calc/keypad_layout.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

using platform::Vector2;

struct BaseCase {
  float side;
  int base;
};

class KeypadBaseTest : public testing::TestWithParam<BaseCase> {};

TEST_P(KeypadBaseTest, SteppedByTheSafeAreaWidthOnDesktop) {
  KeypadLayout layout = ComputeKeypadLayout({GetParam().side, 700}, false);
  EXPECT_EQ(layout.base, GetParam().base);
  EXPECT_FLOAT_EQ(layout.cell, 700 / static_cast<float>(GetParam().base));
}

// Phones divide by the base plus 20: a height of 480 gives 2400 / 30 = 80.
TEST_P(KeypadBaseTest, SteppedByTheSafeAreaHeightOnPhones) {
  KeypadLayout layout = ComputeKeypadLayout({2400, GetParam().side}, true);
  EXPECT_EQ(layout.base, GetParam().base);
  EXPECT_FLOAT_EQ(layout.cell, 2400 / static_cast<float>(GetParam().base + 20));
}

// The values sit on both sides of each limit, and the limit itself keeps the larger base: 800
// gives 10, 801 gives 9.
INSTANTIATE_TEST_SUITE_P(Edges, KeypadBaseTest,
                         testing::Values(BaseCase{480, 10}, BaseCase{800, 10}, BaseCase{801, 9}, BaseCase{1024, 9},
                                         BaseCase{1025, 8}, BaseCase{1280, 8}, BaseCase{1281, 7},
                                         BaseCase{2560, 7}));

struct IconCase {
  float side;
  IconFit fit;
};

class IconFitTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconFitTest, PicturesShrinkOnSmallerScreens) {
  EXPECT_EQ(ComputeKeypadLayout({GetParam().side, 600}, false).icons, GetParam().fit);
}

INSTANTIATE_TEST_SUITE_P(Edges, IconFitTest,
                         testing::Values(IconCase{800, IconFit::Hidden}, IconCase{801, IconFit::Halved},
                                         IconCase{1280, IconFit::Halved}, IconCase{1281, IconFit::AsDesigned}));

TEST(KeypadLayoutTest, DoubleZeroSpansTwoCellsAndTheirGap) {
  KeypadLayout layout = ComputeKeypadLayout({1280, 800}, false);
  EXPECT_FLOAT_EQ(layout.cell, 100);
  // 800 / 8 = 100 per cell, so two cells and the gap of 10 make 210.
  EXPECT_EQ(layout.doubleZeroSize, (Vector2{210, 100}));
}

TEST(KeypadLayoutTest, PhonesDecideByHeightAndFitTheWidth) {
  KeypadLayout layout = ComputeKeypadLayout({2340, 1080}, true);
  EXPECT_EQ(layout.breakpointSide, 1080);
  EXPECT_EQ(layout.span, 2340);
  EXPECT_FLOAT_EQ(layout.cell, 2340.f / 28);
  EXPECT_EQ(layout.icons, IconFit::Halved);
}

TEST(KeypadLayoutTest, APhoneKeyIsNeverSmallerThanAFinger) {
  // 800 / (10 + 20) is about 26.7, below the minimum, so the double zero is built from the raised
  // cell too.
  KeypadLayout layout = ComputeKeypadLayout({800, 480}, true);
  EXPECT_FLOAT_EQ(layout.cell, kLeastPhoneKey);
  EXPECT_EQ(layout.doubleZeroSize, (Vector2{2 * kLeastPhoneKey + kKeypadGap, kLeastPhoneKey}));
}

TEST(KeypadLayoutTest, HalvedPicturesAlternate) {
  IconPose even = HalvedIconPose(2, 120);
  EXPECT_EQ(even.scale, (platform::Vector3{0.5f, 0.5f, 0}));
  EXPECT_EQ(even.anchoredPosition, (Vector2{60, 0}));
  IconPose odd = HalvedIconPose(3, 120);
  // The negative x scale mirrors the odd picture.
  EXPECT_EQ(odd.scale, (platform::Vector3{-0.5f, 0.5f, 0}));
  EXPECT_EQ(odd.anchoredPosition, (Vector2{0, 0}));
}

TEST(KeypadLayoutTest, DoubleZeroSitsBetweenEightAndNineOnTheZeroRow) {
  // x is the middle, (160 + 270) / 2 = 215.
  EXPECT_EQ(DoubleZeroPosition({160, -110}, {270, -110}, {50, -440}), (Vector2{215, -440}));
}

TEST(KeypadLayoutTest, FiveColumnsShareWhatTheMarginsLeave) {
  // (586 - 86) / 5 = 100.
  EXPECT_FLOAT_EQ(ColumnWidth(586), 100);
  EXPECT_FLOAT_EQ(ColumnWidth(86), 0);
}

}  // namespace
}  // namespace calc
