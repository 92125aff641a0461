#pragma once
// The category choice of a custom block: the position in its slot's
// drop-down, which is also what the world file stores for it. The order is
// the drop-down's own, not that of storage::ItemType.
#include <array>
#include <string_view>

#include "storage/item_type.h"

namespace custom {

struct CustomCategory {
  std::string_view label;
  storage::ItemType type;
  int ZIndex;
};

inline constexpr std::array<CustomCategory, 4> kCustomCategories = {{
    {"Blocks", storage::ItemType::Blocks, 3},
    {"Props", storage::ItemType::Props, 4},
    {"Backgrounds", storage::ItemType::Backgrounds, 1},
    {"Specials", storage::ItemType::Specials, 5},
}};

// The choice that a block with an alternative picture is held to.
inline constexpr int kBlocksChoice = 0;

// The entry of a choice; a choice outside the table (a world file may hold
// any number) reads as Blocks.
const CustomCategory& CategoryOfChoice(int choice);

}  // namespace custom
