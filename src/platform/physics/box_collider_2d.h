#pragma once
// An axis-aligned box on its object's layer, found by Physics2D point tests.
// By default it fits the sprite of the SpriteRenderer on the same object:
// size and offset are taken from that sprite when the box is first needed
// (FitToSprite takes them again after a change of picture size). With
// autoFit off, `size` and `offset` (in the object's local units, scaled by
// its scale) give the box.
//
// The collider joins the engine's index when it is made and can be found at
// once. The index hears of every change that matters to it (the object or
// one above it moving, scaling, changing parent, layer or activity, the
// collider being switched off or destroyed, a new size) and catches up
// before the next point test, so a test never answers with a collider that
// is no longer there.
// Colliders are made with AddComponent while an engine is current.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace platform {

class PhysicsWorld;

class BoxCollider2D final : public Component {
 public:
  BoxCollider2D();
  BoxCollider2D(const BoxCollider2D& other);
  ~BoxCollider2D() override;

  Vector2 size() const { return size_; }
  void set_size(Vector2 size);
  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 offset);
  bool autoFit() const { return autoFit_; }
  void set_autoFit(bool on);

  // The box in world units as its object stands now.
  Rect bounds() const;
  // Whether the box contains the point: left and bottom edges in, right and
  // top edges out, so neighbouring boxes never both claim a point.
  bool OverlapPoint(Vector2 point) const { return bounds().Contains(point); }
  // Takes size and offset from the renderer's sprite now.
  void FitToSprite();
  // Becomes as a collider just made on its object: the default box, fitted
  // to the sprite when next read, and found after every collider made
  // before this call. For an object that takes the part of a new one.
  void Renew();

 protected:
  void OnEnabledChanged() override;

 private:
  friend class PhysicsWorld;
  bool TakeSpriteSize() const;
  void FitOnce() const;
  void Changed();

  static constexpr Vector2 kNewSize{1, 1};
  static constexpr Vector2 kNewOffset{0, 0};
  mutable Vector2 size_ = kNewSize;
  mutable Vector2 offset_ = kNewOffset;
  bool autoFit_ = true;
  mutable bool fitted_ = false;
  std::weak_ptr<PhysicsWorld> world_;
  std::uint32_t slot_ = UINT32_MAX;
};

}  // namespace platform
