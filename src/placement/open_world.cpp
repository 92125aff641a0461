/*
 * Finds the open world by testing an object's components for the interface.
 */
#include "placement/open_world.h"

#include "platform/core/game_object.h"

namespace placement {

OpenWorld* OpenWorld::On(const platform::GameObject& object) {
  for (auto& component : object.components()) {
    // A component awaiting destruction is passed by, so one added to replace it can be found.
    if (component->destroyPending()) continue;
    if (auto* world = dynamic_cast<OpenWorld*>(component.get())) return world;
  }
  return nullptr;
}

OpenWorld* OpenWorld::Find() {
  platform::GameObject* manager = platform::GameObject::Find(kSaveManagerName);
  return manager ? On(*manager) : nullptr;
}

}  // namespace placement
