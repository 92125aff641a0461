/*
 * Keeps canvas references in a service of the current engine, added at the end and purged of dead
 * entries only when the list is read.
 */
#include "platform/ui/ui_registry.h"

#include <memory>

#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

UiRegistry& UiRegistry::Current() {
  Engine& engine = Engine::Current();
  if (auto* registry = engine.GetService<UiRegistry>()) return *registry;
  auto made = std::make_shared<UiRegistry>();
  engine.SetService(made);
  return *made;
}

void UiRegistry::AddCanvas(Canvas* canvas) { canvases_.push_back(Ref<Canvas>(canvas)); }

const std::vector<Ref<Canvas>>& UiRegistry::canvases() {
  // Callers receive the member list itself, so adding a canvas or calling this again while
  // iterating can invalidate their iterators.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  return canvases_;
}

bool UiRegistry::IsInLoadedScene(const GameObject& object) {
  return Engine::Current().scenes.IsLoaded(object.scene());
}

}  // namespace platform
