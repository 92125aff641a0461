#pragma once
// Base of the interface components: the pointer hooks the event system
// calls, and the fix-up of references copied by Instantiate (see ui_ref.h).
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/ui/ui_ref.h"

namespace platform {

class RectTransform;

// What the event system knows about the pointer when it calls a hook.
// Positions are screen pixels, origin at the lower left.
struct PointerEventData {
  Vector2 position;
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;    // wheel, in notches
};

class UiBehaviour : public Component {
 public:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour& other) : Component(other), copiedFrom_(&other) {}

  RectTransform* rectTransform() const;

  // Drag and wheel, for the components that take them (scroll views, bars,
  // sliders). The event system sends a drag to the nearest such component
  // above the object under the pointer.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(const PointerEventData&) {}

  // Layout components (grids, size fitters) place themselves or their
  // children here; the layout pass calls it before placing the children.
  virtual void ApplyLayout() {}

 protected:
  template <class T>
  T* Resolve(const UiRef<T>& ref) const;

 private:
  Ref<const UiBehaviour> copiedFrom_;
};

template <class T>
T* UiBehaviour::Resolve(const UiRef<T>& ref) const {
  if (ref.copied_) {
    ref.copied_ = false;
    const UiBehaviour* original = copiedFrom_.get();
    T* target = original && ref.source_ ? original->Resolve(*ref.source_) : ref.target_.get();
    HierarchyAddress address;
    if (original && target && AddressOf(original->gameObject(), *target, address))
      ref.target_ = Ref<T>(dynamic_cast<T*>(ComponentAt(gameObject(), address)));
  }
  return ref.target_.get();
}

}  // namespace platform
