#pragma once
// One category's list of catalogue entries, in catalogue order.
#include <memory>
#include <string>
#include <vector>

#include "placement/items.h"

namespace placement {

struct InventorySlot {
  std::shared_ptr<Items> item;
  std::string name;  // the item's name when the entry was added
};

class Inventory {
 public:
  std::vector<InventorySlot> Container;

  void Add(std::shared_ptr<Items> item);
};

}  // namespace placement
