#pragma once
// What scripts and dumps read from interface components, in one place so
// they agree: the text an element shows and whether it takes input.
#include <optional>
#include <string>

namespace platform {

class Component;
class GameObject;

// The text of a label or of an input field's content; nothing for others.
std::optional<std::string> TextOf(const Component& component);
// The interactable flag of a button or input (any selectable); nothing for others.
std::optional<bool> InteractableOf(const Component& component);

// The text an object shows: an input field's or label's on the object
// itself, else the first label inside it (active ones only).
std::optional<std::string> ShownText(const GameObject& object);
// The interactable flag of the first selectable on the object.
std::optional<bool> InteractableState(const GameObject& object);

}  // namespace platform
