#pragma once
// An axis-aligned box on its object's layer, found by Physics2D point tests.
// By default it fits the sprite of the SpriteRenderer on the same object and
// follows it; with autoFit off, `size` and `offset` (in the object's local
// units, scaled by its scale) give the box.
//
// The collider joins the engine's index when it is made and can be found in
// that same frame. The index catches up with changes at the end of every
// frame; until then a point test still never answers with a collider that
// has moved or scaled away from the point, or left the tested layers, or
// was switched off, deactivated or destroyed.
// Colliders are made with AddComponent while an engine is current.
#include <cstdint>
#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

class PhysicsWorld;
class SpriteRenderer;

class BoxCollider2D final : public Component {
 public:
  BoxCollider2D();
  BoxCollider2D(const BoxCollider2D& other);
  ~BoxCollider2D() override;

  Vector2 size{1, 1};
  Vector2 offset{0, 0};
  bool autoFit = true;

  // The box in world units as its object stands now.
  Rect bounds() const;
  // Whether the box contains the point: left and bottom edges in, right and
  // top edges out, so neighbouring boxes never both claim a point.
  bool OverlapPoint(Vector2 point) const { return bounds().Contains(point); }
  // Takes size and offset from the renderer's sprite now.
  void FitToSprite();

  void Start() override;
  void LateUpdate() override;

 private:
  friend class PhysicsWorld;
  const SpriteRenderer* fittedRenderer() const;

  std::weak_ptr<PhysicsWorld> world_;
  std::uint32_t slot_ = UINT32_MAX;
  mutable Ref<SpriteRenderer> renderer_;
  mutable bool rendererLooked_ = false;
};

}  // namespace platform
