/*
 * Searches the persistent scene's root objects by name and component, and makes the keeper there
 * when none is found.
 */
#include "outfit/outfit_keeper.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace outfit {

OutfitKeeper& OutfitKeeper::Find() {
  platform::Scene& persistent = platform::Engine::Current().scenes.persistentScene();
  // A keeper already due for destruction is passed over.
  for (const auto& root : persistent.roots())
    if (root->name() == kObjectName && !root->destroyPending())
      if (auto* keeper = root->GetComponent<OutfitKeeper>()) return *keeper;
  auto* object = platform::GameObject::Create(kObjectName);
  platform::DontDestroyOnLoad(object);
  return *object->AddComponent<OutfitKeeper>();
}

}  // namespace outfit
