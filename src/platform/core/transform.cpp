/*
 * Links objects into a tree of owners and turns local positions and scales into world ones,
 * without rotation. A change marks the object and its branch stale and notifies their colliders;
 * the next read of a world value works it out from the parent, which refreshes itself first. Moves
 * between parents or among siblings hand the owning pointer from one place to another, and the
 * engine is told where order or activity may have changed.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// The frame's kept list of components holds hierarchy order among those
// with per-frame handlers; the ones still to start run in the order they
// were made in.
bool HasPerFrameHandlers(const GameObject& object) {
  if (object.hasFrameHandlers()) return true;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (HasPerFrameHandlers(t.GetChild(i)->gameObject())) return true;
  return false;
}

}  // namespace

Transform::~Transform() = default;

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The list that owns this object: its parent's children or, without a parent, the roots of
// owner_->scene_, which must then be set.
std::vector<std::unique_ptr<GameObject>>& Transform::siblings() {
  if (parent_) return parent_->children_;
  return owner_->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent inside this object's own branch is refused, as the link would close a loop that walks
  // up through parent_ never leave.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values are read before relinking, because afterwards they would follow the new parent.
  Vector3 world = position();
  Vector3 worldScale = lossyScale();
  Scene* scene = owner_->scene();
  auto& from = siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == owner_; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  if (parent) {
    owner_->scene_ = nullptr;
    parent->children_.push_back(std::move(self));
  } else {
    owner_->scene_ = scene ? scene : &Engine::Current().scenes.creationScene();
    owner_->scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    set_position(world);
    Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    // Divides out the new parent's scale: a world scale of 2 under a parent scale of 4 becomes a
    // local 0.5. On an axis where the parent's scale is 0, the world scale is stored undivided.
    localScale_ = {ps.x ? worldScale.x / ps.x : worldScale.x, ps.y ? worldScale.y / ps.y : worldScale.y,
                   ps.z ? worldScale.z / ps.z : worldScale.z};
  }
  stale_ = false;  // so that the walk below reaches the whole moved branch
  MarkMoved();
  // Under another parent the object may be shown or hidden.
  if (Engine::HasCurrent()) Engine::Current().NoteActivityChange();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &children_[index]->transform();
}

Transform* Transform::Find(std::string_view name) const {
  for (auto& c : children_)
    if (c->name() == name) return &c->transform();
  return nullptr;
}

// An object counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->siblings();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = siblings();
  int from = GetSiblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == from) return;
  // The index is the place after the move: in A, B, C, sending A to 2 first leaves B, C, and
  // inserting at 2 then gives B, C, A.
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
  if (Engine::HasCurrent()) Engine::Current().NoteHierarchyChange();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }

void Transform::MoveToEnd(std::span<Transform* const> children) {
  bool any = false;
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i] && children[i]->parent_ == this) {
      // Places count from 1, so that 0 can mean "not moved". With children A, B, C, D, a call for
      // C, A gives them places 1 and 2 and ends as B, D, C, A.
      children[i]->owner_->endPlace_ = i + 1;  // an object given twice goes to its last place
      any = true;
    }
  if (!any) return;
  std::vector<std::unique_ptr<GameObject>> moved(children.size());
  bool reordersFrameWork = false;
  for (auto& child : children_) {
    if (child->endPlace_ == 0) continue;
    // Asked before the child is moved out, while this pointer still holds it.
    reordersFrameWork = reordersFrameWork || HasPerFrameHandlers(*child);
    const std::size_t place = child->endPlace_ - 1;
    child->endPlace_ = 0;
    moved[place] = std::move(child);
  }
  std::erase_if(children_, [](const auto& child) { return !child; });
  for (auto& child : moved)
    if (child) children_.push_back(std::move(child));
  if (reordersFrameWork && Engine::HasCurrent()) Engine::Current().NoteHierarchyChange();
}

void Transform::set_localPosition(Vector3 local) {
  if (local == localPosition_) return;
  localPosition_ = local;
  MarkMoved();
}

void Transform::set_localScale(Vector3 local) {
  if (local == localScale_) return;
  localScale_ = local;
  MarkMoved();
}

void Transform::MarkMoved() {
  // Further changes stop here until a world value is read again, so repeated moves in between do
  // not walk the branch or notify colliders again.
  if (stale_) return;
  stale_ = true;
  owner_->NotifyColliders();
  for (auto& child : children_) child->transform_.MarkMoved();
}

void Transform::UpdateWorld() const {
  if (!stale_) return;
  if (parent_) {
    // Reading the parent refreshes its stale ancestors first, so this object is not left fresh
    // under a stale parent. With a parent at x = 10 and scale 2, a local x of 3 lands at 16.
    const Vector3 ps = parent_->lossyScale();
    const Vector3 origin = parent_->position();
    worldScale_ = {localScale_.x * ps.x, localScale_.y * ps.y, localScale_.z * ps.z};
    worldPosition_ = {origin.x + localPosition_.x * ps.x, origin.y + localPosition_.y * ps.y,
                      origin.z + localPosition_.z * ps.z};
  } else {
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  stale_ = false;
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 s = lossyScale();
  Vector3 origin = position();
  return {origin.x + local.x * s.x, origin.y + local.y * s.y, origin.z + local.z * s.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 origin = position();
  // Reverses TransformPoint: with origin 10 and scale 2, a world 16 gives 3. An axis with scale 0
  // has no inverse and gives 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y), div(world.z - origin.z, s.z)};
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

void Transform::set_position(Vector3 world) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

}  // namespace platform
