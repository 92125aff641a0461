/*
 * Creates, copies, finds and tears down scene objects, and keeps the engine's component lists and
 * the collider index informed of what changes. Each placed object is owned by one list, its
 * scene's roots or its parent's children, so the pointers handed out are borrowed. Components are
 * owned by their object, with counters and a list of kinds kept in step so that lookups need not
 * search them.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Depth first, an object before its children. An inactive or dying object hides everything below
// it, so a match is active all the way up to the root.
GameObject* FindActive(GameObject& object, std::string_view name) {
  if (!object.activeSelf() || object.destroyPending()) return nullptr;
  if (object.name() == name) return &object;
  auto& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (GameObject* hit = FindActive(t.GetChild(i)->gameObject(), name)) return hit;
  return nullptr;
}

GameObject* FindInScene(const Scene& scene, std::string_view name) {
  for (auto& root : scene.roots())
    if (GameObject* hit = FindActive(*root, name)) return hit;
  return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // References to this object must read as null while its children and components are being
  // destroyed; the base destructor would mark it only afterwards.
  MarkDead();
  // Children go first so that no child outlives the parent it points to.
  transform_.children_.clear();
  components_.clear();
  componentKinds_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* object = owned.get();
  if (parent) {
    object->transform_.parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene& scene = Engine::Current().scenes.creationScene();
    object->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
  }
  return object;
}

GameObject* GameObject::Find(std::string_view name) {
  auto& scenes = Engine::Current().scenes;
  if (GameObject* hit = FindInScene(scenes.GetActiveScene(), name)) return hit;
  return FindInScene(scenes.persistentScene(), name);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* copy = Create(original.name_, parent);
  copy->active_ = original.active_;
  copy->set_layer(original.layer());
  copy->transform_.set_localPosition(original.transform_.localPosition());
  copy->transform_.set_localScale(original.transform_.localScale());
  for (auto& c : original.components_) {
    // Only copy-constructible component types get a cloner; another type is logged and left out
    // while the rest of the object is still copied.
    if (!c->cloner_) {
      Log::Error("cannot copy a component of \"" + original.name_ + "\"");
      continue;
    }
    auto clone = c->cloner_(*c);
    clone->cloner_ = c->cloner_;
    clone->started_ = false;
    clone->destroyPending_ = false;
    // Set before Attach, which records the kind in componentKinds_, where GetComponent looks up
    // final classes.
    clone->kind_ = c->kind_;
    copy->Attach(std::move(clone));
  }
  for (int i = 0; i < original.transform_.childCount(); ++i)
    Instantiate(original.transform_.GetChild(i)->gameObject(), &copy->transform_);
  return copy;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // The early return above proves the flag really changed, so the previous state is simply the
  // opposite of the new one.
  if (Engine::HasCurrent()) Engine::Current().NoteSwitch(*this, !active);
  TouchColliders();
}

void GameObject::set_layer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  NotifyColliders();
}

void GameObject::NotifyColliders() {
  if (indexedColliders_ > 0 && Engine::HasCurrent())
    if (ColliderWatch* watch = Engine::Current().physics.get()) watch->Touch(*this);
}

// Walks the whole subtree, since a parent's switch changes whether everything below it is active.
// Without a collider index the walk is skipped.
void GameObject::TouchColliders() {
  if (!Engine::HasCurrent() || !Engine::Current().physics) return;
  NotifyColliders();
  for (auto& child : transform_.children_) child->TouchColliders();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

Scene* GameObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().scene_;
}

// Kinds and components are pushed as a pair so that one index serves both. The engine is given the
// pointer from the vector because `c` is empty after the move.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Count(c.get());
  componentKinds_.push_back(c->kind_);
  components_.push_back(std::move(c));
  if (Engine::HasCurrent()) Engine::Current().NoteNewComponent(components_.back().get());
  return components_.back().get();
}

// Goes backwards so an erase does not shift entries still to be visited. The counters are then
// rebuilt, as the removed component may be the remembered renderer: with two renderers, removing
// the first leaves a count of 1 and the second remembered.
void GameObject::Remove(const Component* c) {
  for (std::size_t i = components_.size(); i-- > 0;)
    if (components_[i].get() == c) {
      components_.erase(components_.begin() + std::ptrdiff_t(i));
      componentKinds_.erase(componentKinds_.begin() + std::ptrdiff_t(i));
    }
  spriteRenderers_ = 0;
  spriteRenderer_ = nullptr;
  frameHandlers_ = 0;
  for (auto& p : components_) Count(p.get());
}

void GameObject::Count(Component* c) {
  if (SpriteRenderer* renderer = c->AsSpriteRenderer(); renderer && spriteRenderers_++ == 0) spriteRenderer_ = renderer;
  if (c->HasFrameHandlers()) ++frameHandlers_;
}

void Destroy(GameObject* object) { Engine::Current().QueueDestroy(object); }
void Destroy(Component* component) { Engine::Current().QueueDestroy(component); }
void Destroy(GameObject* object, double seconds) { Engine::Current().QueueDestroy(object, seconds); }

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    Log::Error("only a root object can outlive its scene: \"" + object->name() + "\"");
    return;
  }
  Scene* from = object->scene_;
  Scene& to = Engine::Current().scenes.persistentScene();
  // With two different root lists, the push_back below cannot invalidate `it`, which points into
  // the old one.
  if (!from || from == &to) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [&](const auto& p) { return p.get() == object; });
  if (it == from->roots_.end()) return;
  to.roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  object->scene_ = &to;
  Engine::Current().NoteHierarchyChange();
}

}  // namespace platform
