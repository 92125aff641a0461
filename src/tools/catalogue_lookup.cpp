/*
 * Returns the first matching slot's item as it stands, so a matching slot with a null item also
 * gives nullptr.
 */
#include "tools/catalogue_lookup.h"

namespace tools {

std::shared_ptr<placement::Items> FindCatalogueItem(const CatalogueOrder& lists, std::string_view name) {
  for (const placement::Inventory* list : lists) {
    if (!list) continue;
    for (const placement::InventorySlot& slot : list->Container)
      if (slot.name == name) return slot.item;
  }
  return nullptr;
}

}  // namespace tools
