/*
 * Works out which cells a fill would take, without changing the world. FillRegion lays the items
 * of one category out as a grid of name indices, then spreads from the clicked cell through cells
 * that share a side and hold the same thing. The result starts with the clicked cell and is empty
 * when there is nothing to fill.
 */
#include "tools/fill_region.h"


#include "placement/grid.h"
#include "placement/selection.h"
#include "tools/base_handler.h"

namespace tools {
namespace {

// FillIndex relies on these sizes to stay inside a CategoryGrid's cells.
static_assert(kFillColumns == placement::kMaxCellX - placement::kMinCellX + 1);
static_assert(kFillRows == placement::kMaxCellY - kFirstRowAboveBase + 1);
constexpr int kNothing = -1;

// What each fillable cell holds in the category: an index into `names`, or
// kNothing.
struct CategoryGrid {
  std::vector<int> cells = std::vector<int>(kFillColumns * kFillRows, kNothing);
  std::vector<std::string_view> names;

  int NameIndex(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
  }
};

// Items of other categories are left out, so their cells count as empty; of two matching items in
// one cell the later one wins.
CategoryGrid GridOf(std::span<const storage::BlockData> world, storage::ItemType hand) {
  CategoryGrid grid;
  for (const storage::BlockData& item : world) {
    const FillCell cell{placement::CellOf(item.x), placement::CellOf(item.y)};
    if (item.type == hand && IsFillable(cell)) grid.cells[FillIndex(cell)] = grid.NameIndex(item.name);
  }
  return grid;
}

}  // namespace

bool IsFillable(FillCell c) {
  return c.x >= placement::kMinCellX && c.x <= placement::kMaxCellX && c.y >= kFirstRowAboveBase &&
         c.y <= placement::kMaxCellY;
}

int FillIndex(FillCell c) { return (c.y - kFirstRowAboveBase) * kFillColumns + (c.x - placement::kMinCellX); }

std::vector<FillCell> FillRegion(std::span<const storage::BlockData> world, std::string_view heldName,
                                 storage::ItemType hand, FillCell clicked) {
  if (!IsFillable(clicked)) return {};
  CategoryGrid grid = GridOf(world, hand);
  const int target = grid.cells[FillIndex(clicked)];
  if (target != kNothing && grid.names[target] == heldName) return {};
  std::vector<bool> reached(grid.cells.size(), false);
  // The list is both result and queue, so cells come in order of their steps from the click.
  std::vector<FillCell> region{clicked};
  reached[FillIndex(clicked)] = true;
  for (std::size_t next = 0; next < region.size(); ++next) {
    const FillCell at = region[next];
    for (FillCell step : {FillCell{at.x + 1, at.y}, FillCell{at.x - 1, at.y}, FillCell{at.x, at.y + 1},
                          FillCell{at.x, at.y - 1}}) {
      if (!IsFillable(step)) continue;
      const int index = FillIndex(step);
      if (reached[index] || grid.cells[index] != target) continue;
      // Marked when queued, not when visited, so a cell with two reached neighbours enters once.
      reached[index] = true;
      region.push_back(step);
    }
  }
  return region;
}

}  // namespace tools
