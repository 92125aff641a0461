#pragma once
// What every item of a category shares: its picture folder, its drawing
// order and the collision layer its placed items stand on. Backgrounds are
// drawn under blocks, blocks under props, props under specials and specials
// under wires.
#include <string>
#include <string_view>

#include "storage/item_type.h"

namespace placement {

struct Category {
  storage::ItemType type;
  std::string_view name;  // also the folder name below "Planner/"
  int ZIndex;
};

// The category of `type`; values outside the enumeration read as Specials,
// as a placed item of an unknown type stands on the Specials layer.
const Category& CategoryOf(storage::ItemType type);

// "Planner/Blocks" for Blocks: the folder named after the type's member
// name (after its number for a type outside the enumeration).
std::string CategoryFolder(storage::ItemType type);

inline constexpr std::string_view kPlannerFolder = "Planner/";
inline constexpr std::string_view kAltFolder = "Planner/Alt/";
inline constexpr std::string_view kSwitchFolder = "Planner/Switch/";
inline constexpr std::string_view kAnimationFolder = "Planner/Animations/";

}  // namespace placement
