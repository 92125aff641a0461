/*
 * Reads text and interactable state by the runtime type of a component, with nullopt meaning that
 * the type has none. The object-level reads put these questions to the object's components in
 * order and take the first answer from one not pending destruction.
 */
#include "platform/ui/ui_probe.h"

#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace platform {

std::optional<std::string> TextOf(const Component& component) {
  if (auto* field = dynamic_cast<const InputField*>(&component)) return field->text();
  if (auto* label = dynamic_cast<const Text*>(&component)) return label->text;
  return std::nullopt;
}

std::optional<bool> InteractableOf(const Component& component) {
  if (auto* selectable = dynamic_cast<const Selectable*>(&component)) return selectable->interactable();
  return std::nullopt;
}

std::optional<std::string> ShownText(const GameObject& object) {
  // An empty string is still an answer: only nullopt or a pending destroy moves the search on, so
  // an empty input field reports "" and not its placeholder.
  for (const auto& component : object.components())
    if (auto text = TextOf(*component); text && !component->destroyPending()) return text;
  if (const Text* inside = object.GetComponentInChildren<Text>()) return inside->text;
  return std::nullopt;
}

std::optional<bool> InteractableState(const GameObject& object) {
  for (const auto& component : object.components())
    if (auto state = InteractableOf(*component); state && !component->destroyPending()) return state;
  return std::nullopt;
}

}  // namespace platform
