/*
 * Turns the object under the pointer into tooltip words by climbing its parents for an item slot,
 * then for a variant button.
 */
#include "tools/palette_tooltip.h"

#include "placement/build_system.h"
#include "platform/core/game_object.h"
#include "tools/slots_handler.h"
#include "tools/switch_handler.h"

namespace tools {
namespace {

template <class T>
const T* InParents(const platform::GameObject* object) {
  for (const platform::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (const T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

std::string VariantText(const SwitchHandler& variant) {
  const placement::BuildSystem* build = variant.buildSystem.get();
  if (!build || !build->item) return {};
  // Sibling indices count from 0, so the third button reads "variant 3 (key 3)".
  const std::string position = std::to_string(variant.transform().GetSiblingIndex() + 1);
  return build->item->name + ", variant " + position + " (key " + position + ")";
}

}  // namespace

std::string PaletteTooltipText(const platform::GameObject* object) {
  // The slot search comes first, and a slot without an item ends it with "".
  if (const auto* slot = InParents<SlotsHandler>(object)) return slot->thisItem ? slot->thisItem->name : std::string();
  if (const auto* variant = InParents<SwitchHandler>(object)) return VariantText(*variant);
  return {};
}

}  // namespace tools
