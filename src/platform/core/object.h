#pragma once
// Base of everything that lives in a scene. Objects are destroyed at the end
// of a frame; anything that must survive a destroy it did not cause keeps a
// Ref, which reads as null once its target is gone.
#include <memory>
#include <string>

namespace platform {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  Object(const Object&) : alive_(std::make_shared<bool>(true)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { *alive_ = false; }

  bool alive() const { return *alive_; }
  std::weak_ptr<bool> token() const { return alive_; }

 protected:
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

// Weak reference to an Object (a GameObject or a Component).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = target->token();
  }
  T* get() const {
    auto t = token_.lock();
    return (t && *t) ? target_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<bool> token_;
};

}  // namespace platform
