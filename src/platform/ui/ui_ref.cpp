/*
 * Turns a place in a hierarchy into sibling indices and back, so that a place found below one root
 * can be looked up below another. PathTo climbs from the target and Follow descends again; an
 * address stays right only while the order of children and components does.
 */
#include "platform/ui/ui_ref.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {
namespace {

// Child indices from root down to target; false when target is not below root.
bool PathTo(const GameObject& root, const GameObject& target, std::vector<int>& path) {
  path.clear();
  for (const Transform* t = &target.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) {
      // The climb collects the deepest index first: for child 2 of the root's child 0 it holds 2,
      // 0, which becomes 0, 2. The root itself gives an empty path, which Follow resolves to its
      // own root.
      std::reverse(path.begin(), path.end());
      return true;
    }
    if (!t->parent()) break;
    path.push_back(t->GetSiblingIndex());
  }
  // The path keeps the indices climbed so far, so its contents mean nothing after false.
  return false;
}

GameObject* Follow(const GameObject& root, const std::vector<int>& path) {
  const Transform* t = &root.transform();
  for (int index : path) {
    if (index < 0 || index >= t->childCount()) return nullptr;
    t = t->GetChild(index);
  }
  return &t->gameObject();
}

}  // namespace

bool AddressOf(const GameObject& root, const Component& target, HierarchyAddress& out) {
  if (!PathTo(root, target.gameObject(), out.childIndices)) return false;
  const auto& list = target.gameObject().components();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &target; });
  if (it == list.end()) return false;
  out.componentIndex = static_cast<int>(it - list.begin());
  return true;
}

Component* ComponentAt(const GameObject& root, const HierarchyAddress& address) {
  GameObject* object = Follow(root, address.childIndices);
  if (!object) return nullptr;
  const auto& list = object->components();
  if (address.componentIndex < 0 || address.componentIndex >= static_cast<int>(list.size())) return nullptr;
  return list[address.componentIndex].get();
}

GameObject* Counterpart(const GameObject& originalRoot, const GameObject& copyRoot, const GameObject& target) {
  std::vector<int> path;
  if (!PathTo(originalRoot, target, path)) return nullptr;
  return Follow(copyRoot, path);
}

}  // namespace platform
