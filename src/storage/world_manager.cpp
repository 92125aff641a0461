#include "storage/world_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace storage {
namespace {
constexpr int kMenuScene = 0;
constexpr int kPlannerScene = 1;
}  // namespace

void WorldManager::Start() {
  // Kept from Start rather than when the menu is built: a menu being built
  // in the background must not run its carrier while the planner still shows.
  if (!gameObject().transform().parent()) platform::DontDestroyOnLoad(&gameObject());
}

void WorldManager::Update() {
  int active = platform::Engine::Current().scenes.GetActiveScene().buildIndex();
  if (active == kMenuScene && previous == kPlannerScene) {
    platform::Destroy(&gameObject());
    return;
  }
  previous = active;
}

WorldManager* WorldManager::Find() {
  // A carrier that came back from the outfit designer is still alive beside
  // the new menu's; the newest one is the one the menu writes to.
  auto carrierIn = [](const platform::Scene& scene, bool newestFirst) -> WorldManager* {
    const auto& roots = scene.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
      auto& root = roots[newestFirst ? roots.size() - 1 - i : i];
      if (root->name() != kObjectName || root->destroyPending() || !root->activeSelf()) continue;
      if (auto* carrier = root->GetComponent<WorldManager>()) return carrier;
    }
    return nullptr;
  };
  auto& scenes = platform::Engine::Current().scenes;
  if (auto* carrier = carrierIn(scenes.GetActiveScene(), false)) return carrier;
  return carrierIn(scenes.persistentScene(), true);
}

}  // namespace storage
