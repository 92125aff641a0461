/*
 * Maps a drop-down position to its category, with Blocks for positions outside the table.
 */
#include "custom/custom_category.h"

namespace custom {

const CustomCategory& CategoryOfChoice(int choice) {
  if (choice < 0 || choice >= int(kCustomCategories.size())) return kCustomCategories[kBlocksChoice];
  return kCustomCategories[std::size_t(choice)];
}

}  // namespace custom
