#pragma once
// Runtime state that a copy of its component must not inherit (what is
// pressed, which list is open, which listeners were added): copying a
// Transient gives a fresh value.
#include <utility>

namespace platform {

template <class T>
struct Transient {
  T value{};
  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace platform
