/*
 * Translates categories to names and back through one table, indexed by the numeric value and
 * parallel to kItemTypes, so all three orders must agree. A number written for an unknown category
 * is not accepted by the reverse lookup.
 */
#include "storage/item_type.h"

namespace storage {
namespace {
constexpr std::array<std::string_view, kItemTypes.size()> kNames = {"Blocks", "Backgrounds", "Props", "Specials",
                                                                    "Wires"};
}  // namespace

std::string ItemTypeName(ItemType type) {
  auto value = static_cast<std::int32_t>(type);
  if (value >= 0 && value < static_cast<std::int32_t>(kNames.size())) return std::string(kNames[value]);
  return std::to_string(value);
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return kItemTypes[i];
  return std::nullopt;
}

}  // namespace storage
