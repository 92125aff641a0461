#pragma once
// A named object in a scene: an active flag, a layer, a Transform and the
// components attached to it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;
class SpriteRenderer;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  // Creates an object under `parent`, or at the root of the scene being
  // built (the active scene outside scene building).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The first active object of this name in the loaded scenes, or nullptr.
  static GameObject* Find(std::string_view name);
  // A copy of `original` and its children under `parent`. Components are
  // copied with their copy constructors; references they hold to other
  // objects are copied as they are.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void set_layer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Drawing looks at every object of a full world each frame: it finds the
  // object's one sprite renderer here instead of among its components (with
  // more than one it looks there).
  const SpriteRenderer* soleSpriteRenderer() const { return spriteRenderers_ == 1 ? spriteRenderer_ : nullptr; }
  bool hasSpriteRenderers() const { return spriteRenderers_ > 0; }
  // Whether a component of the object has an update or a late update.
  bool hasFrameHandlers() const { return frameHandlers_ > 0; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend class PhysicsWorld;
  // One address for each class, the same wherever it is asked for.
  template <class T>
  static const void* KindOf() {
    static constexpr char kKind = 0;
    return &kKind;
  }
  Component* Attach(std::unique_ptr<Component> c);
  void Remove(const Component* c);
  void Count(Component* c);
  // Tells the collider index that this object's colliders may have moved,
  // changed layer or come and gone from view; the Touch... walk does so for
  // everything below the object too.
  void NotifyColliders();
  void TouchColliders();

  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  int layer_ = 0;
  // How many of its colliders the index holds; most objects have none.
  int indexedColliders_ = 0;
  int spriteRenderers_ = 0;
  SpriteRenderer* spriteRenderer_ = nullptr;
  // Components with an update or a late update.
  int frameHandlers_ = 0;
  // Where Transform::MoveToEnd puts the object, plus one, while it runs.
  std::size_t endPlace_ = 0;
  Transform transform_;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<const void*> componentKinds_;  // of components_, in their order
};

// Removes the object (with its children) or the component at the end of the
// frame, after calling OnDestroy.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Removes the object after `seconds` of the frame clock.
void Destroy(GameObject* object, double seconds);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  // &T::Update names Component's own (empty) handler unless some class from
  // Component down to T declares one.
  c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  c->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  c->kind_ = KindOf<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    c->cloner_ = [](const Component& from) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(from));
    };
  }
  return static_cast<T*>(Attach(std::move(c)));
}

// A class nothing derives from is found by its kind, beside the object,
// without reading the other components or casting each; full worlds look
// up their items' components by the thousand.
template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_final_v<T>) {
    for (std::size_t i = 0; i < componentKinds_.size(); ++i)
      if (componentKinds_[i] == KindOf<T>())
        if (auto* t = static_cast<T*>(components_[i].get()); !t->destroyPending()) return t;
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_.childCount(); ++i)
    if (auto* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (int i = 0; i < transform_.childCount(); ++i)
    transform_.GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace platform
