#pragma once
// A placed item as a world file stores it, on the cell (x, y).
#include "storage/world_data.h"

namespace testsupport {

inline storage::BlockData StoredItem(const char* name, storage::ItemType type, int x, int y) {
  storage::BlockData item;
  item.name = name;
  item.type = type;
  item.x = static_cast<float>(x);
  item.y = static_cast<float>(y);
  return item;
}

}  // namespace testsupport
