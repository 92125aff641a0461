#pragma once
// Base of every behaviour attached to a GameObject.
//
// Start runs in the first frame the component is active and enabled, before
// its first Update. Components with a lower executionOrder run first within
// each pass (the scene builder uses it where one component must be ready
// before the others start).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
struct RoutineEntry;
class SpriteRenderer;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }
  // Whether the frame passes have anything to run for it.
  bool HasFrameWork() const { return !started_ || HasFrameHandlers(); }
  bool HasFrameHandlers() const { return hasUpdate_ || hasLateUpdate_; }

  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Asked before the run ends (before OnApplicationQuit): the component keeps
  // its work now and says whether it could. When it could not and
  // `canStayOpen` holds (the user closed the window), the run goes on so the
  // user can choose; otherwise (the run was ended from outside) the run ends
  // anyway and reports the loss.
  virtual bool KeepWorkBeforeQuit(bool /*canStayOpen*/) { return true; }

  // Runs the routine at once up to its first wait; the engine resumes it.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls fn after `first` seconds, then every `every` seconds.
  void InvokeRepeating(std::function<void()> fn, double first, double every);
  void CancelInvoke();

  int executionOrder = 0;

  // Lets an object find its one sprite renderer without knowing the drawing
  // code that defines it.
  virtual SpriteRenderer* AsSpriteRenderer() { return nullptr; }

 protected:
  virtual void OnEnabledChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend void Destroy(Component*);
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyPending_ = false;
  // Whether the class (or one between it and Component) has its own
  // Update / LateUpdate; the frame passes skip the empty ones.
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
  // The class it was made as (GameObject::KindOf), kept beside the object's
  // components so that finding one of a final class reads no component.
  const void* kind_ = nullptr;
  // The routines it started that the engine still holds.
  std::vector<RoutineEntry*> routines_;
};

}  // namespace platform
