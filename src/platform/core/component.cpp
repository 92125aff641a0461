/*
 * Forwards a component's routines and timers to the current engine, with itself as their owner,
 * and reports enabled changes to it.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

// The object link, started and destroy flags and routine list keep their defaults, so a copy is
// unattached and has yet to start.
Component::Component(const Component& other)
    : Object(other),
      executionOrder(other.executionOrder),
      enabled_(other.enabled_),
      hasUpdate_(other.hasUpdate_),
      hasLateUpdate_(other.hasLateUpdate_) {}

void Component::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is already set here, so the engine and OnEnabledChanged both see the new state.
  if (Engine::HasCurrent()) Engine::Current().NoteHierarchyChange();
  OnEnabledChanged();
}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(*this, id); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(*this); }

void Component::InvokeRepeating(std::function<void()> fn, double first, double every) {
  Engine::Current().AddTimer(this, std::move(fn), first, every);
}

void Component::CancelInvoke() { Engine::Current().CancelTimers(this); }

}  // namespace platform
