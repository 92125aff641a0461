#include "tools/fill_region.h"


#include "placement/grid.h"
#include "placement/selection.h"
#include "tools/base_handler.h"

namespace tools {
namespace {

constexpr int kColumns = placement::kMaxCellX - placement::kMinCellX + 1;
constexpr int kRows = placement::kMaxCellY - kFirstRowAboveBase + 1;
constexpr int kNothing = -1;

bool Fillable(FillCell c) {
  return c.x >= placement::kMinCellX && c.x <= placement::kMaxCellX && c.y >= kFirstRowAboveBase &&
         c.y <= placement::kMaxCellY;
}

int IndexOf(FillCell c) { return (c.y - kFirstRowAboveBase) * kColumns + (c.x - placement::kMinCellX); }

// What each fillable cell holds in the category: an index into `names`, or
// kNothing.
struct CategoryGrid {
  std::vector<int> cells = std::vector<int>(kColumns * kRows, kNothing);
  std::vector<std::string_view> names;

  int NameIndex(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
  }
};

CategoryGrid GridOf(std::span<const storage::BlockData> world, storage::ItemType hand) {
  CategoryGrid grid;
  for (const storage::BlockData& item : world) {
    const FillCell cell{placement::CellOf(item.x), placement::CellOf(item.y)};
    if (item.type == hand && Fillable(cell)) grid.cells[IndexOf(cell)] = grid.NameIndex(item.name);
  }
  return grid;
}

}  // namespace

std::vector<FillCell> FillRegion(std::span<const storage::BlockData> world, std::string_view heldName,
                                 storage::ItemType hand, FillCell clicked) {
  if (!Fillable(clicked)) return {};
  CategoryGrid grid = GridOf(world, hand);
  const int target = grid.cells[IndexOf(clicked)];
  if (target != kNothing && grid.names[target] == heldName) return {};
  std::vector<bool> reached(grid.cells.size(), false);
  std::vector<FillCell> region{clicked};
  reached[IndexOf(clicked)] = true;
  for (std::size_t next = 0; next < region.size(); ++next) {
    const FillCell at = region[next];
    for (FillCell step : {FillCell{at.x + 1, at.y}, FillCell{at.x - 1, at.y}, FillCell{at.x, at.y + 1},
                          FillCell{at.x, at.y - 1}}) {
      if (!Fillable(step)) continue;
      const int index = IndexOf(step);
      if (reached[index] || grid.cells[index] != target) continue;
      reached[index] = true;
      region.push_back(step);
    }
  }
  return region;
}

}  // namespace tools
