#pragma once
// Place of a GameObject in its hierarchy: parent, ordered children, local
// position and scale. A Transform owns its children; the scene owns the roots.
//
// World position and scale are kept, worked out again only after a change
// above or at the object: a full world of placed items asks for them every
// frame. A change also tells the collider index which boxes may have moved,
// so that it never has to look at the ones that stayed.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  Transform* root();

  // Moves this object under `parent` (nullptr: to the root of its scene),
  // as the last child. With worldPositionStays the world position is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // The first direct child with this name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Moves these children of this transform after all the others, in the
  // order given, the others keeping theirs: what making them anew in that
  // order would leave. One pass over the children however many move; ones
  // that are not children here stay where they are.
  void MoveToEnd(std::span<Transform* const> children);

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 local);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 local);

  Vector3 position() const;
  void set_position(Vector3 world);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  std::vector<std::unique_ptr<GameObject>>& siblings();
  // Marks this object and all below it as moved. A stale transform's
  // children are always stale too, so the walk stops at one already marked.
  void MarkMoved();
  void UpdateWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vector3 localPosition_;
  Vector3 localScale_{1, 1, 1};
  mutable Vector3 worldPosition_;
  mutable Vector3 worldScale_{1, 1, 1};
  mutable bool stale_ = true;
};

}  // namespace platform
