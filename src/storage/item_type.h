#pragma once
// The category of a placeable item. The member names double as the picture
// folder names under "Planner/". A stored file may carry a number outside the
// five members; it is kept as it is, and its name is the number, so nothing
// read from a file is lost when it is written back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

enum class ItemType : std::int32_t { Blocks = 0, Backgrounds = 1, Props = 2, Specials = 3, Wires = 4 };

inline constexpr std::array<ItemType, 5> kItemTypes = {ItemType::Blocks, ItemType::Backgrounds, ItemType::Props,
                                                       ItemType::Specials, ItemType::Wires};

// "Blocks" ... "Wires"; for a value outside the members, its decimal number.
std::string ItemTypeName(ItemType type);

// Only the five member names, matched exactly.
std::optional<ItemType> ItemTypeFromName(std::string_view name);

}  // namespace storage
