#pragma once
// A reference from an interface component to another component, usually in
// its own subtree (a toggle's check mark, a field's text label, a scroll
// view's content).
//
// Instantiate copies components as they are, so a copied reference would
// still point into the original. A UiRef remembers the reference it was
// copied from; the first time its owner reads it (UiBehaviour::Resolve), the
// original's target (itself resolved first, for a copy of a copy) is
// replaced by the object at the same place in the copy's subtree. Targets
// outside the original's subtree are kept.
#include <cstddef>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;
class GameObject;

template <class T>
class UiRef {
 public:
  UiRef() = default;
  UiRef(std::nullptr_t) {}
  UiRef(T* target) : target_(target) {}
  UiRef(const UiRef& other) : target_(other.target_), source_(&other), copied_(true) {}
  UiRef& operator=(const UiRef& other) {
    target_ = other.target_;
    source_ = nullptr;
    copied_ = false;
    return *this;
  }
  UiRef& operator=(T* target) {
    target_ = Ref<T>(target);
    source_ = nullptr;
    copied_ = false;
    return *this;
  }

  // The target as assigned, without the copy fix-up; owners read through
  // UiBehaviour::Resolve instead.
  T* assigned() const { return target_.get(); }

 private:
  friend class UiBehaviour;
  mutable Ref<T> target_;
  // The reference this one was copied from, inside the original component;
  // read only while UiBehaviour knows that component to be alive.
  const UiRef* source_ = nullptr;
  mutable bool copied_ = false;
};

// Where a component sits below a root object: the child index at every
// level, then its index among its object's components.
struct HierarchyAddress {
  std::vector<int> childIndices;
  int componentIndex = -1;
};

// The address of `target` below `root`; false when it is not in root's subtree.
bool AddressOf(const GameObject& root, const Component& target, HierarchyAddress& out);
// The component at that address below `root`, or nullptr.
Component* ComponentAt(const GameObject& root, const HierarchyAddress& address);
// The object at the same place below `copyRoot` as `target` is below
// `originalRoot`, or nullptr.
GameObject* Counterpart(const GameObject& originalRoot, const GameObject& copyRoot, const GameObject& target);

}  // namespace platform
