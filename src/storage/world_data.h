#pragma once
// The current form of a stored world: what the planner saves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/item_type.h"
#include "storage/serial_list.h"

namespace storage {

// One placed item.
struct BlockData {
  std::string name;
  std::string sprite;
  ItemType type = ItemType::Blocks;
  std::int32_t zIndex = 0;
  float x = 0;
  float y = 0;
  float z = 0;

  bool operator==(const BlockData&) const = default;
};

// A custom block applied to the world: "Custom" + slot number, and its pictures.
struct CustomData {
  std::string name;
  // The position in the custom block category drop-down: 0 Blocks, 1 Props, 2 Backgrounds, 3 Specials.
  std::int32_t type = 0;
  std::vector<std::uint8_t> normal;
  std::optional<std::vector<std::uint8_t>> alt;

  bool operator==(const CustomData&) const = default;
};

struct WorldData {
  std::vector<std::uint8_t> tempImg;
  std::int32_t bg = 0;
  // Carried unchanged from the file to the next save.
  std::vector<std::uint8_t> customBg;
  SerialList<CustomData> custom;
  // Carried unchanged from the file to the next save.
  std::int32_t adsWatched = 0;
  SerialList<BlockData> list;

  bool operator==(const WorldData&) const = default;
};

// The same world as the user sees it: the same items, custom blocks and
// background. The thumbnail (a picture of it, whose pixels change with an
// animation's step), the lists' change counters and what is carried
// unchanged do not count.
inline bool SameWorld(const WorldData& a, const WorldData& b) {
  return a.list.items() == b.list.items() && a.custom.items() == b.custom.items() && a.bg == b.bg &&
         a.customBg == b.customBg;
}

}  // namespace storage
