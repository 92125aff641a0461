#pragma once
// The outfit as text: every wearable drawn on the character by its own
// flag, one " • Name" line each, in catalogue order (mounts left out), a
// name only once. Read from what is shown, so break-mode layers count and
// worn items whose main picture is hidden do not.
#include <functional>
#include <string>

#include "outfit/wearables_list.h"

namespace outfit {

inline constexpr const char* kNothingToList = "Equip some items first before using this.";

// The lines joined by "\n"; empty when nothing is shown.
std::string OutfitListText(const WearablesList& list, const std::function<bool(const WearablesData&)>& shown);

}  // namespace outfit
