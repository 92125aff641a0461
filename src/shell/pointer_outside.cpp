/*
 * Lets the first rectangle that contains the held pointer veto the answer; an empty list, or one
 * of nothing but nulls, therefore counts as outside for as long as the pointer is held.
 */
#include "shell/pointer_outside.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace shell {

bool PrimaryHeldOutside(std::initializer_list<const platform::GameObject*> areas) {
  const platform::Input& input = platform::Engine::Current().input;
  if (!input.PrimaryHeld()) return false;
  platform::Vector2 at = input.primaryPosition();
  for (const platform::GameObject* area : areas) {
    if (!area) continue;
    auto* rect = area->GetComponent<platform::RectTransform>();
    if (rect && rect->Contains(at)) return false;
  }
  return true;
}

}  // namespace shell
