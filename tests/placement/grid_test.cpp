#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "placement/grid.h"

namespace placement {
namespace {

using platform::Vector2;
using platform::Vector3;

struct SnapCase {
  Vector2 world;
  Vector2 cell;
};

class SnapToCellTest : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapToCellTest, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(SnapToCell(GetParam().world), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Halves, SnapToCellTest,
                         testing::Values(SnapCase{{2.5f, 0}, {2, 0}}, SnapCase{{3.5f, 0}, {4, 0}},
                                         SnapCase{{-0.5f, 0}, {0, 0}}, SnapCase{{-1.5f, 0}, {-2, 0}},
                                         SnapCase{{0, 2.5f}, {0, 2}}, SnapCase{{0, -2.5f}, {0, -2}},
                                         SnapCase{{1.49f, 1.51f}, {1, 2}}, SnapCase{{-3.7f, 7.2f}, {-4, 7}}));

struct BoundsCase {
  Vector2 cell;
  bool inside;
};

class GridBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(GridBoundsTest, HoldsEightyBySixtyCells) {
  EXPECT_EQ(IsInsideGrid(GetParam().cell), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, GridBoundsTest,
                         testing::Values(BoundsCase{{-39, -29}, true}, BoundsCase{{40, 30}, true},
                                         BoundsCase{{0, 0}, true}, BoundsCase{{41, 0}, false},
                                         BoundsCase{{-40, 0}, false}, BoundsCase{{0, -30}, false},
                                         BoundsCase{{0, 31}, false}, BoundsCase{{40, -29}, true}));

TEST(CellLabel, CountsCellsFromOne) {
  EXPECT_EQ(CellLabel({1, 1}), "41, 31");
  EXPECT_EQ(CellLabel({-39, -29}), "1, 1");
  EXPECT_EQ(CellLabel({40, 30}), "80, 60");
  EXPECT_EQ(CellLabel({-40, 0}), "0, 30");
}

TEST(SameCell, AllowsOnlyFloatNoise) {
  EXPECT_TRUE(SameCell({3, 4, 0}, {3, 4, 0}));
  EXPECT_TRUE(SameCell({3, 4, 0}, {3.000001f, 4, 0}));
  EXPECT_FALSE(SameCell({3, 4, 0}, {3.001f, 4, 0}));
  EXPECT_FALSE(SameCell({3, 4, 0}, {3, 4, 1}));
}

struct LineCase {
  Vector2 from;
  Vector2 to;
  std::vector<Vector2> cells;
};

class GridLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(GridLineTest, VisitsEveryCellBetweenOnce) {
  const std::vector<Vector2> line = GridLine(GetParam().from, GetParam().to);
  EXPECT_EQ(line, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GridLineTest,
    testing::Values(LineCase{{2, 2}, {2, 2}, {{2, 2}}}, LineCase{{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                    LineCase{{0, 0}, {0, -2}, {{0, 0}, {0, -1}, {0, -2}}},
                    LineCase{{1, 1}, {-1, -1}, {{1, 1}, {0, 0}, {-1, -1}}},
                    LineCase{{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                    LineCase{{-39, -29}, {-36, -28}, {{-39, -29}, {-38, -29}, {-37, -28}, {-36, -28}}}));

TEST(GridLine, LongLinesStepOneCellAtATime) {
  for (Vector2 to : {Vector2{40, 30}, Vector2{-39, 12}, Vector2{5, -29}, Vector2{-7, 30}}) {
    const Vector2 from{3, -2};
    const std::vector<Vector2> line = GridLine(from, to);
    ASSERT_EQ(line.front(), from);
    ASSERT_EQ(line.back(), to);
    const float longer = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    EXPECT_EQ(line.size(), std::size_t(longer) + 1) << "no cell twice";
    for (std::size_t i = 1; i < line.size(); ++i) {
      EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
      EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
    }
  }
}

}  // namespace
}  // namespace placement
