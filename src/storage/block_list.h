#pragma once
// The converted form of a legacy world, and the entries of the legacy XML
// form it is made from.
#include <cstdint>
#include <optional>
#include <string>

#include "storage/item_type.h"
#include "storage/serial_list.h"

namespace storage {

struct PosVector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  bool operator==(const PosVector3&) const = default;
};

struct BlockEntry {
  std::string name;
  std::string sprite;
  ItemType type = ItemType::Blocks;
  std::int32_t zIndex = 0;
  // The position in the converted form.
  float x = 0;
  float y = 0;
  float z = 0;
  // The position in the legacy XML form; null in the converted form.
  std::optional<PosVector3> pos;
  // The world background; the first entry's counts.
  std::int32_t bg = 0;

  bool operator==(const BlockEntry&) const = default;
};

struct BlockList {
  SerialList<BlockEntry> list;

  bool operator==(const BlockList&) const = default;
};

}  // namespace storage
