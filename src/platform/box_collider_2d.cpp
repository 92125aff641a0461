/*
 * Works out a collider's world rectangle and keeps the collider in the physics world of the engine
 * current at its construction. The rectangle comes from the sprite renderer when fitting is on and
 * a usable sprite exists, otherwise from size and offset.
 */
#include "platform/box_collider_2d.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_2d.h"
#include "platform/sprite_renderer.h"

namespace platform {
namespace {

void JoinCurrentWorld(BoxCollider2D& collider) {
  if (Engine::HasCurrent()) PhysicsWorld::Of(Engine::Current()).Join(collider);
}

}  // namespace

BoxCollider2D::BoxCollider2D() { JoinCurrentWorld(*this); }

// world_, slot_ and the cached renderer stay at their defaults, so the copy joins and looks up its
// renderer for itself.
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other), size(other.size), offset(other.offset), autoFit(other.autoFit) {
  JoinCurrentWorld(*this);
}

BoxCollider2D::~BoxCollider2D() {
  if (auto world = world_.lock()) world->Leave(*this);
}

const SpriteRenderer* BoxCollider2D::fittedRenderer() const {
  // Remembers a failed lookup too; FitToSprite clears the flag to look again.
  if (!rendererLooked_) {
    renderer_ = gameObject().GetComponent<SpriteRenderer>();
    rendererLooked_ = true;
  }
  const SpriteRenderer* r = renderer_.get();
  return r && r->sprite && r->sprite->pixelsPerUnit > 0 ? r : nullptr;
}

Rect BoxCollider2D::bounds() const {
  if (autoFit)
    if (const SpriteRenderer* r = fittedRenderer()) return r->bounds();
  const Vector3 position = transform().position();
  const Vector3 scale = transform().lossyScale();
  // A mirrored object has negative scale, and a negative width would contain no point: size 2 at
  // scale -1.5 is 3 wide.
  const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
  const float cx = position.x + offset.x * scale.x, cy = position.y + offset.y * scale.y;
  return {cx - w / 2, cy - h / 2, w, h};
}

void BoxCollider2D::FitToSprite() {
  rendererLooked_ = false;
  const SpriteRenderer* r = fittedRenderer();
  if (!r) return;
  size = r->sprite->worldSize();
  // Moves from pivot to sprite centre: pivot x 0 and width 2 give 1, or -1 when flipped.
  offset = {(0.5f - r->sprite->pivot.x) * size.x * (r->flipX ? -1 : 1),
            (0.5f - r->sprite->pivot.y) * size.y * (r->flipY ? -1 : 1)};
}

void BoxCollider2D::Start() {
  if (autoFit) FitToSprite();
}

void BoxCollider2D::LateUpdate() {
  if (auto world = world_.lock()) world->Follow(*this);
}

}  // namespace platform
