/*
 * Checks the brush's cell geometry with plain numbers, without an engine or a scene. A rectangle
 * includes both its corner cells, and ShapeCells turns a shape number, a variant flag and such a
 * rectangle into a list of cells. Picture draws that list as text to compare with the expected
 * rows, while ExpectNoCellTwice catches what a drawing hides. The line sampling and the reading of
 * shape requests from text are tested on their own.
 */
#include "tools/brush_shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// GoogleTest finds this through the argument's namespace, so it has to stand in tools itself and
// not in the unnamed namespace below.
void PrintTo(const BrushCell& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }

namespace {

// The cells as rows from the top, X a cell and . none, rows joined by " / ".
std::string Picture(const std::vector<BrushCell>& cells, const BrushRect& r) {
  std::vector<std::string> rows(std::size_t(r.height()), std::string(std::size_t(r.width()), '.'));
  for (BrushCell c : cells) {
    EXPECT_TRUE(c.x >= r.min.x && c.x <= r.max.x && c.y >= r.min.y && c.y <= r.max.y) << c.x << "," << c.y;
    // Rows are kept from the top while y grows upwards, so y is turned round: in the rectangle (0,
    // 0) to (8, 5) the cell (1, 0) goes to row 5, column 1.
    rows[std::size_t(r.max.y - c.y)][std::size_t(c.x - r.min.x)] = 'X';
  }
  std::string picture;
  for (const std::string& row : rows) picture += (picture.empty() ? "" : " / ") + row;
  return picture;
}

// A cell listed twice leaves a single X in the picture, so doubles need this check of their own.
void ExpectNoCellTwice(const std::vector<BrushCell>& cells) {
  std::set<std::pair<int, int>> seen;
  for (BrushCell c : cells) EXPECT_TRUE(seen.insert({c.x, c.y}).second) << "twice: " << c.x << "," << c.y;
}

struct ShapeCase {
  int shape;
  bool variant;
  const char* rows;
};

class WorkedTable : public ::testing::TestWithParam<ShapeCase> {};

// Nine cells wide and six high, from (0, 0) to (8, 5).
TEST_P(WorkedTable, NineBySixRectangle) {
  const BrushRect rect{{0, 0}, {8, 5}};
  const std::vector<BrushCell> cells = ShapeCells(GetParam().shape, GetParam().variant, rect);
  EXPECT_EQ(Picture(cells, rect), GetParam().rows);
  ExpectNoCellTwice(cells);
}

// The last row of each text is y = 0. Shape 4 without the variant therefore starts with a cell in
// the bottom left corner, and with the variant it leaves that corner empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkedTable,
    ::testing::Values(
        ShapeCase{3, false, ".X.X.X.X. / ......... / X.......X / ......... / X.......X / X.X.X.X.X"},
        ShapeCase{4, false, ".X.X.X.X. / X.X.X.X.X / .X.X.X.X. / X.X.X.X.X / .X.X.X.X. / X.X.X.X.X"},
        ShapeCase{5, false, "X.X.X.X.X / X.X.X.X.X / X.X.X.X.X / X.X.X.X.X / X.X.X.X.X / X.X.X.X.X"},
        ShapeCase{5, true, "XXXXXXXXX / ......... / XXXXXXXXX / ......... / XXXXXXXXX / ........."},
        ShapeCase{6, false, "....X.... / ...XXX... / ..XXXXX.. / .XXXXXXX. / .XXXXXXX. / XXXXXXXXX"},
        ShapeCase{6, true, "....X.... / ...X.X... / ..XX.XX.. / .XX...XX. / .X.....X. / XXXXXXXXX"},
        ShapeCase{7, false, "XXXXXXXXX / .XXXXXXX. / .XXXXXXX. / ..XXXXX.. / ...XXX... / ....X...."},
        ShapeCase{8, false, "...XXX... / ..XXXXX.. / XXXXXXXXX / XXXXXXXXX / ..XXXXX.. / ...XXX..."},
        ShapeCase{8, true, "...XXX... / ..XX.XX.. / XX.....XX / XX.....XX / ..XX.XX.. / ...XXX..."},
        // The shapes the table leaves out, and the other phase of 3 and 4.
        ShapeCase{1, false, "XXXXXXXXX / X.......X / X.......X / X.......X / X.......X / XXXXXXXXX"},
        ShapeCase{2, false, "XXXXXXXXX / XXXXXXXXX / XXXXXXXXX / XXXXXXXXX / XXXXXXXXX / XXXXXXXXX"},
        ShapeCase{3, true, "X.X.X.X.X / X.......X / ......... / X.......X / ......... / .X.X.X.X."},
        ShapeCase{4, true, "X.X.X.X.X / .X.X.X.X. / X.X.X.X.X / .X.X.X.X. / X.X.X.X.X / .X.X.X.X."}));

TEST(FindPoints, LeftEdgeOfTheNineBySixTriangle) {
  // A count of 14 takes 15 samples, both ends included, and samples that round to the same cell
  // are listed once. Step 7 falls on (2, 2.5) and gives (2, 2); step 8, at about (2.29, 2.86),
  // gives (2, 3).
  const std::vector<BrushCell> expected{{0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 4}, {4, 5}};
  EXPECT_EQ(FindPoints({0, 0}, {4, 5}, 14), expected);
}

TEST(FindPoints, ZeroCountGivesTheStartCellAlone) {
  // With no steps to take, the far end plays no part in the result.
  EXPECT_EQ(FindPoints({2, 3}, {9, 9}, 0), (std::vector<BrushCell>{{2, 3}}));
}

TEST(FindPoints, FractionalCountStopsShortOfTheEnd) {
  // t runs 0, 1/9.5 ... 9/9.5: the end (3.5, 4) itself is never sampled,
  // and the last sample (3.32, 3.79) lands on (3, 4).
  const std::vector<BrushCell> cells = FindPoints({0, 0}, {3.5f, 4}, 9.5f);
  ASSERT_FALSE(cells.empty());
  // The end itself would round to (4, 4), so this result shows that sampling stopped before it.
  EXPECT_EQ(cells.back(), (BrushCell{3, 4}));
}

// Rounding halves upwards would turn 2.5 into 3 and add a fourth cell.
TEST(FindPoints, HalvesGoToTheEvenCell) {
  // Samples at x = 0, 0.5, 1, 1.5, 2, 2.5: 0, 0, 1, 2, 2, 2.
  EXPECT_EQ(FindPoints({0, 0}, {2.5f, 0}, 5), (std::vector<BrushCell>{{0, 0}, {1, 0}, {2, 0}}));
}

// A negative count is no number of steps, so the distance along the longer axis is used: 6 steps
// in y, which makes 7 cells.
TEST(FindPoints, NegativeCountWalksEveryCellOfTheLongerAxis) {
  const std::vector<BrushCell> cells = FindPoints({0, 0}, {0, 6}, -3);
  std::vector<BrushCell> column;
  for (int y = 0; y <= 6; ++y) column.push_back({0, y});
  EXPECT_EQ(cells, column);
}

// So many steps could not be walked one by one, so the work has to be bounded by something other
// than the count.
TEST(FindPoints, HugeCountStillEnds) {
  const std::vector<BrushCell> cells = FindPoints({0, 0}, {1, 0}, 1e30f);
  EXPECT_EQ(cells, (std::vector<BrushCell>{{0, 0}, {1, 0}}));
}

// With one row, the top and bottom edges are the same cells and must be listed once. The negative
// start also checks that columns are counted from the left edge.
TEST(BrushShapes, OneRowOutlineHasNoDoubles) {
  const BrushRect rect{{-3, 7}, {4, 7}};
  const std::vector<BrushCell> cells = ShapeCells(1, false, rect);
  EXPECT_EQ(Picture(cells, rect), "XXXXXXXX");
  EXPECT_EQ(cells.size(), 8u);
  ExpectNoCellTwice(cells);
}

TEST(BrushShapes, EvenWidthTrianglesHaveATwoCellApex) {
  const BrushRect rect{{0, 0}, {7, 4}};
  const std::vector<BrushCell> up = ShapeCells(6, false, rect);
  // The first 8 characters are the top row. Eight columns have no middle one, so the tip covers
  // columns 3 and 4.
  EXPECT_EQ(Picture(up, rect).substr(0, 8), "...XX...");
  const std::vector<BrushCell> down = ShapeCells(7, false, rect);
  const std::string downPicture = Picture(down, rect);
  EXPECT_EQ(downPicture.substr(downPicture.size() - 8), "...XX...");
}

// Comparing vectors also compares their order, which fixes the order in which cells are drawn: the
// full rectangle goes column by column, the outline here row by row.
TEST(BrushShapes, DrawingOrderFollowsTheShape) {
  const BrushRect rect{{0, 0}, {1, 1}};
  EXPECT_EQ(ShapeCells(2, false, rect), (std::vector<BrushCell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(ShapeCells(1, false, rect), (std::vector<BrushCell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  // Vertical stripes go row by row, horizontal ones column by column.
  const BrushRect wide{{0, 0}, {2, 1}};
  EXPECT_EQ(ShapeCells(5, false, wide), (std::vector<BrushCell>{{0, 0}, {2, 0}, {0, 1}, {2, 1}}));
  EXPECT_EQ(ShapeCells(5, true, wide), (std::vector<BrushCell>{{0, 1}, {1, 1}, {2, 1}}));
}

struct ThinCase {
  BrushRect rect;
};

class ThinRectangles : public ::testing::TestWithParam<ThinCase> {};

// One cell wide and five or more high, two wide and seven or more high, one
// high and eight or more wide: the edges' sample count comes out negative.
TEST_P(ThinRectangles, EveryShapeEndsInsideTheRectangle) {
  const BrushRect& rect = GetParam().rect;
  // The variant is also asked of shapes 1 and 2, which have none and must still give cells.
  for (int shape = 1; shape <= kShapeCount; ++shape)
    for (bool variant : {false, true}) {
      const std::vector<BrushCell> cells = ShapeCells(shape, variant, rect);
      // The text is not needed; the call is made for its check that each cell lies inside the
      // rectangle.
      Picture(cells, rect);
      ExpectNoCellTwice(cells);
      EXPECT_FALSE(cells.empty()) << shape << " " << variant;
    }
}

// The sizes in cells are 1 by 5, 1 by 60, 2 by 7 and 80 by 1.
INSTANTIATE_TEST_SUITE_P(Thin, ThinRectangles,
                         ::testing::Values(ThinCase{{{0, 0}, {0, 4}}}, ThinCase{{{0, -29}, {0, 30}}},
                                           ThinCase{{{3, 0}, {4, 6}}}, ThinCase{{{-39, 2}, {40, 2}}}));

TEST(BrushShapes, ThinTrianglesFillTheirWholeColumn) {
  const BrushRect rect{{5, 0}, {5, 9}};
  EXPECT_EQ(ShapeCells(6, false, rect).size(), 10u);
  // The left and right edges share the single column, so even the hollow triangle has no gap: 10
  // rows, 10 cells.
  EXPECT_EQ(ShapeCells(7, true, rect).size(), 10u);
}

TEST(BrushShapes, NoShapeOutsideOneToEight) {
  const BrushRect rect{{0, 0}, {3, 3}};
  EXPECT_TRUE(ShapeCells(0, false, rect).empty());
  EXPECT_TRUE(ShapeCells(9, true, rect).empty());
  EXPECT_FALSE(HasVariant(1));
  EXPECT_FALSE(HasVariant(2));
  EXPECT_TRUE(HasVariant(3));
  EXPECT_TRUE(HasVariant(8));
}

// An empty expected value means the text must be refused.
struct RequestCase {
  const char* text;
  std::optional<ShapeRequest> expected;
};

class ShapeRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ShapeRequests, Parse) {
  const std::optional<ShapeRequest> got = ParseShapeRequest(GetParam().text);
  ASSERT_EQ(got.has_value(), GetParam().expected.has_value()) << GetParam().text;
  // Both sides are empty here, and reading the fields below needs a value.
  if (!got) return;
  EXPECT_EQ(got->shape, GetParam().expected->shape);
  EXPECT_EQ(got->pressed, GetParam().expected->pressed);
}

// Spaces around the parts and the case of the flag do not matter, but there must be exactly one
// whole number and one flag. The parser does not check the range: 0 and 12 are read as they stand,
// and it is ShapeCells that gives no cells for numbers such as 0 or 9.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShapeRequests,
    ::testing::Values(RequestCase{"3, true", ShapeRequest{3, true}}, RequestCase{"2, false", ShapeRequest{2, false}},
                      RequestCase{"  8 ,TRUE ", ShapeRequest{8, true}}, RequestCase{"0, false", ShapeRequest{0, false}},
                      RequestCase{"12,False", ShapeRequest{12, false}}, RequestCase{"3 true", std::nullopt},
                      RequestCase{"x, true", std::nullopt}, RequestCase{"3, yes", std::nullopt},
                      RequestCase{"3, true, false", std::nullopt}, RequestCase{", true", std::nullopt},
                      RequestCase{"3.5, true", std::nullopt}, RequestCase{"", std::nullopt}));

}  // namespace
}  // namespace tools
