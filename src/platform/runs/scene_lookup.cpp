/*
 * One walk serves the three lookups: FindActive wraps its tests in a predicate for FindFirst,
 * which walks the active scene and turns to the persistent one when nothing matched.
 */
#include "platform/runs/scene_lookup.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Iterative, so a deep hierarchy cannot exhaust the stack.
GameObject* SearchScene(Scene& scene, const std::function<bool(GameObject&)>& visit) {
  std::vector<GameObject*> pending;
  // Pushed in reverse, so the first root is popped first.
  for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    GameObject* object = pending.back();
    pending.pop_back();
    // Its children are not pushed either, so the whole branch is skipped.
    if (object->destroyPending()) continue;
    if (visit(*object)) return object;
    const Transform& t = object->transform();
    for (int i = t.childCount() - 1; i >= 0; --i) pending.push_back(&t.GetChild(i)->gameObject());
  }
  return nullptr;
}

}  // namespace

GameObject* SceneLookup::FindFirst(Engine& engine, const std::function<bool(GameObject&)>& visit) {
  if (GameObject* hit = SearchScene(engine.scenes.GetActiveScene(), visit)) return hit;
  return SearchScene(engine.scenes.persistentScene(), visit);
}

GameObject* SceneLookup::FindActive(Engine& engine, std::string_view name,
                                    const std::function<bool(GameObject&)>& accept) {
  return FindFirst(engine, [&](GameObject& object) {
    // accept runs last, so it sees active objects of the name and no others.
    return object.name() == name && object.activeInHierarchy() && (!accept || accept(object));
  });
}

bool SceneLookup::AnyActive(Engine& engine, std::string_view name) { return FindActive(engine, name) != nullptr; }

}  // namespace platform
