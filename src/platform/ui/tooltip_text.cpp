/*
 * Attaches tooltip words to an object and finds those that apply to an object by climbing its
 * parents.
 */
#include "platform/ui/tooltip_text.h"

#include <utility>

#include "platform/core/game_object.h"

namespace platform {

TooltipText& TooltipText::Give(GameObject& object, std::function<std::string()> words) {
  auto* tip = object.GetComponent<TooltipText>();
  if (!tip) tip = object.AddComponent<TooltipText>();
  tip->words = std::move(words);
  return *tip;
}

// The nearest TooltipText decides, even if its words are empty; parents above it are not asked.
std::string TooltipText::For(const GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (const auto* tip = t->gameObject().GetComponent<TooltipText>()) return tip->words ? tip->words() : std::string();
  return {};
}

}  // namespace platform
