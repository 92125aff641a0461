#pragma once
// What the engine tells the collider index (which lives above the core) when
// objects move, switch on or off, change layer or another scene becomes the
// active one, so the index reads again only what changed.
namespace platform {

class GameObject;

class ColliderWatch {
 public:
  virtual ~ColliderWatch() = default;
  // Something the colliders of `object` depend on has changed.
  virtual void Touch(const GameObject& object) = 0;
  // The same for every collider.
  virtual void TouchAll() = 0;
};

}  // namespace platform
