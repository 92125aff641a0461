/*
 * Appends catalogue entries, copying the item's name before its pointer is moved.
 */
#include "placement/inventory.h"

namespace placement {

void Inventory::Add(std::shared_ptr<Items> item) {
  std::string name = item ? item->name : std::string();
  Container.push_back({std::move(item), std::move(name)});
}

}  // namespace placement
