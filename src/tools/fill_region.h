#pragma once
// The cells a fill paints: from the clicked cell, the four-connected region
// of cells that hold the same item as the clicked one in the held item's
// category (or, when the clicked cell holds none, that hold nothing in it),
// inside the world's grid and above its base rows.
#include <span>
#include <string_view>
#include <vector>

#include "storage/item_type.h"
#include "storage/world_data.h"

namespace tools {

struct FillCell {
  int x = 0;
  int y = 0;
  bool operator==(const FillCell&) const = default;
};

// The cells a fill may reach: the grid above the base rows, indexed row by
// row from the lowest one.
inline constexpr int kFillColumns = 80;
inline constexpr int kFillRows = 57;
bool IsFillable(FillCell cell);
int FillIndex(FillCell cell);

// The cells to place the held item (`heldName` of category `hand`) on, in
// the order the region was reached, the clicked cell first. None when the
// clicked cell lies outside the grid or on the base rows, or already holds
// the held item.
std::vector<FillCell> FillRegion(std::span<const storage::BlockData> world, std::string_view heldName,
                                 storage::ItemType hand, FillCell clicked);

}  // namespace tools
