/*
 * Checks which cells FillRegion returns for a given world, held item, item type and clicked cell.
 * The helpers build worlds as plain lists of stored items, so no scene or engine is involved. Each
 * row of the table at the end becomes one run of the single test body, which compares the exact
 * region size, looks for repeated or out-of-range cells, and then probes a few cells that must be
 * in or out.
 */
#include "tools/fill_region.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/stored_item.h"

namespace tools {
namespace {

using storage::BlockData;
using storage::ItemType;
using testsupport::StoredItem;

// The eight cells around (0, 0), as `name` of `type`; without its corners
// when `corners` is false.
std::vector<BlockData> Ring(const char* name, ItemType type, bool corners) {
  std::vector<BlockData> ring;
  for (int x = -2; x <= 2; ++x)
    for (int y = -2; y <= 2; ++y) {
      // The border of the 5 by 5 square has 16 cells, or 12 without the corners, and encloses the
      // 3 by 3 square of 9 cells around (0, 0).
      const bool edge = x == -2 || x == 2 || y == -2 || y == 2;
      const bool corner = (x == -2 || x == 2) && (y == -2 || y == 2);
      if (edge && (corners || !corner)) ring.push_back(StoredItem(name, type, x, y));
    }
  return ring;
}

// A wall of Stone Blocks from the base rows to the top, at column x.
std::vector<BlockData> Wall(int x) {
  // Covers rows -26 to 30, the full height a fill may reach, so a region cannot pass around either
  // end.
  std::vector<BlockData> wall;
  for (int y = -26; y <= 30; ++y) wall.push_back(StoredItem("Stone Block", ItemType::Blocks, x, y));
  return wall;
}

// The closed ring of Stone Blocks with a Glass Block in place of the one at (-2, 0).
std::vector<BlockData> RingWithGlass() {
  std::vector<BlockData> ring = Ring("Stone Block", ItemType::Blocks, true);
  // Only the name changes; the item keeps its type and cell, so the ring still has 16 blocks.
  for (BlockData& item : ring)
    if (item.x == -2 && item.y == 0) item.name = "Glass Block";
  return ring;
}

// Columns -39 to 40 make 80 and rows -26 to 30 make 57, 4560 cells together.
constexpr int kCellsAboveBase = 80 * 57;

// Since count is the exact size of the region, mustHold and mustMiss need only name the cells that
// tell one likely shape from another.
struct FillCase {
  const char* what;
  std::vector<BlockData> world;
  const char* held;
  ItemType hand;
  FillCell clicked;
  std::size_t count;
  std::vector<FillCell> mustHold;  // cells the region holds (a few)
  std::vector<FillCell> mustMiss;  // cells it leaves alone (a few)
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, PaintsTheConnectedRegion) {
  const FillCase& c = GetParam();
  const std::vector<FillCell> region = FillRegion(c.world, c.held, c.hand, c.clicked);
  EXPECT_EQ(region.size(), c.count) << c.what;
  // A region may be empty, and front() on an empty vector is undefined, so the first cell is
  // compared only when there is one.
  if (!region.empty()) {
    EXPECT_EQ(region.front(), c.clicked) << c.what;
  }
  // insert reports false for a cell already present, which exposes repeats; the filled set then
  // serves the lookups below, so this loop has to come first.
  std::set<std::pair<int, int>> seen;
  for (FillCell cell : region) {
    EXPECT_TRUE(seen.insert({cell.x, cell.y}).second) << c.what << ": twice " << cell.x << "," << cell.y;
    EXPECT_TRUE(cell.x >= -39 && cell.x <= 40 && cell.y >= -26 && cell.y <= 30)
        << c.what << ": outside " << cell.x << "," << cell.y;
  }
  for (FillCell cell : c.mustHold) EXPECT_TRUE(seen.count({cell.x, cell.y})) << c.what << ": " << cell.x << "," << cell.y;
  for (FillCell cell : c.mustMiss) EXPECT_FALSE(seen.count({cell.x, cell.y})) << c.what << ": " << cell.x << "," << cell.y;
}

// Regions join by cell sides only. Without its corners the ring still holds the inner 9 cells, and
// a click on its left side reaches just the 3 cells (-2, -1) to (-2, 1). Swapping one block for
// glass leaves 16 - 1 = 15 stones, still linked the other way round. The wall at x = -30 leaves
// columns -39 to -31, 9 * 57 = 513 cells. A ring of backgrounds does not stop a fill of blocks, so
// that count is the whole area.
INSTANTIATE_TEST_SUITE_P(
    Worlds, Fill,
    ::testing::Values(
        FillCase{"an empty world fills above the base rows",
                 {}, "Soil Block", ItemType::Blocks, {0, 0}, kCellsAboveBase, {{-39, -26}, {40, 30}}, {{0, -27}}},
        FillCase{"inside a closed ring", Ring("Stone Block", ItemType::Blocks, true), "Soil Block",
                 ItemType::Blocks, {0, 0}, 9, {{-1, -1}, {1, 1}}, {{-2, 0}, {3, 0}}},
        FillCase{"diagonal gaps do not connect", Ring("Stone Block", ItemType::Blocks, false), "Soil Block",
                 ItemType::Blocks, {0, 0}, 9, {{1, -1}}, {{-2, -2}, {-3, -3}}},
        FillCase{"the ring itself, corners and all", Ring("Stone Block", ItemType::Blocks, true), "Glass Block",
                 ItemType::Blocks, {-2, 0}, 16, {{2, 2}, {-2, -2}}, {{0, 0}}},
        FillCase{"a ring without corners: one side", Ring("Stone Block", ItemType::Blocks, false), "Glass Block",
                 ItemType::Blocks, {-2, 0}, 3, {{-2, -1}, {-2, 1}}, {{2, 0}}},
        FillCase{"another category does not bound it", Ring("Stone Block", ItemType::Backgrounds, true),
                 "Soil Block", ItemType::Blocks, {0, 0}, kCellsAboveBase, {{-2, 0}, {3, 0}}, {}},
        FillCase{"another item of the category bounds it",
                 RingWithGlass(),
                 "Soil Block", ItemType::Blocks, {-2, 1}, 15, {{-2, 2}, {2, 0}}, {{-2, 0}}},
        FillCase{"the world's edge bounds it", Wall(-30), "Soil Block", ItemType::Blocks, {-39, 0}, 9 * 57,
                 {{-31, 30}, {-39, -26}}, {{-30, 0}, {-29, 0}}},
        FillCase{"a click on the base rows fills nothing", {}, "Soil Block", ItemType::Blocks, {0, -27}, 0, {}, {}},
        FillCase{"a click beyond the grid fills nothing", {}, "Soil Block", ItemType::Blocks, {41, 0}, 0, {}, {}},
        FillCase{"a cell already holding the held item fills nothing", Ring("Stone Block", ItemType::Blocks, true),
                 "Stone Block", ItemType::Blocks, {2, 2}, 0, {}, {}}));

}  // namespace
}  // namespace tools
