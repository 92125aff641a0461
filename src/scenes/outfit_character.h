#pragma once
// The outfit scene's catalogue and character: the catalogue read from the
// shipped data file, and the character object holding one child object per
// body object and catalogue visual, each drawing its picture over its body
// anchor in its layer, wired into an EquipHandle.
#include <optional>
#include <string>

#include "outfit/wearables_list.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace outfit {
class EquipHandle;
class Wearables;
}  // namespace outfit

namespace scenes {

inline constexpr const char* kWearablesFile = "Outfit/wearables.json";

// The shipped catalogue, every picture checked; or the message naming the
// file, line and record that is wrong.
struct LoadedWearables {
  std::optional<outfit::WearablesList> list;
  std::string error;
};
LoadedWearables LoadShippedWearables();

// The inactive character object "Character" (with its EquipHandle) under
// `parent`; `breakHidden` is the object hidden while break mode is on.
outfit::EquipHandle* BuildCharacter(const outfit::Wearables& wearables, platform::Transform* parent,
                                    platform::GameObject* breakHidden);

}  // namespace scenes
