/*
 * Finds the shared properties of an item type in a fixed table and builds its folder path from the
 * type's name.
 */
#include "placement/category.h"

#include <array>

namespace placement {
namespace {

using storage::ItemType;

constexpr std::array<Category, 5> kCategories = {{
    {ItemType::Blocks, "Blocks", 3},
    {ItemType::Backgrounds, "Backgrounds", 1},
    {ItemType::Props, "Props", 4},
    {ItemType::Specials, "Specials", 5},
    {ItemType::Wires, "Wires", 6},
}};
// CategoryOf's fallback indexes the table by enumeration value, so the Specials row must stay at
// that position.
static_assert(kCategories[static_cast<int>(ItemType::Specials)].type == ItemType::Specials);

}  // namespace

const Category& CategoryOf(ItemType type) {
  for (const Category& c : kCategories)
    if (c.type == type) return c;
  return kCategories[static_cast<int>(ItemType::Specials)];
}

std::string CategoryFolder(ItemType type) { return std::string(kPlannerFolder) + storage::ItemTypeName(type); }

}  // namespace placement
