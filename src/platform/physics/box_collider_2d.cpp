/*
 * Holds a box in local units and turns it into a world rectangle on demand, fitting it to the
 * sprite on the first read. Both constructors join the current engine's physics world, setters
 * report changes to it and the destructor leaves it. The world is held weakly, so a collider that
 * outlives it just stops reporting.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"

namespace platform {
namespace {

void JoinCurrentWorld(BoxCollider2D& collider) {
  if (Engine::HasCurrent()) PhysicsWorld::Of(Engine::Current()).Join(collider);
}

}  // namespace

BoxCollider2D::BoxCollider2D() { JoinCurrentWorld(*this); }

// The copy takes the box and fit state but not world_ or slot_, since it joins as a collider of
// its own.
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other), size_(other.size_), offset_(other.offset_), autoFit_(other.autoFit_), fitted_(other.fitted_) {
  JoinCurrentWorld(*this);
}

BoxCollider2D::~BoxCollider2D() {
  if (auto world = world_.lock()) world->Leave(*this);
}

void BoxCollider2D::Changed() {
  if (auto world = world_.lock()) world->Touch(*this);
}

void BoxCollider2D::set_size(Vector2 size) {
  size_ = size;
  Changed();
}

void BoxCollider2D::set_offset(Vector2 offset) {
  offset_ = offset;
  Changed();
}

void BoxCollider2D::set_autoFit(bool on) {
  autoFit_ = on;
  fitted_ = false;
  Changed();
}

void BoxCollider2D::OnEnabledChanged() { Changed(); }

bool BoxCollider2D::TakeSpriteSize() const {
  const auto* r = gameObject().GetComponent<SpriteRenderer>();
  if (!r || !r->sprite || !(r->sprite->pixelsPerUnit > 0)) return false;
  size_ = r->sprite->worldSize();
  // An off-centre pivot shifts the box: pivot.x 0.25 with width 2 gives offset 0.5, or -0.5 when
  // flipX mirrors it.
  offset_ = {(0.5f - r->sprite->pivot.x) * size_.x * (r->flipX ? -1 : 1),
             (0.5f - r->sprite->pivot.y) * size_.y * (r->flipY ? -1 : 1)};
  return true;
}

// Until the renderer has a sprite the collider keeps its own size and
// tries again when next asked.
void BoxCollider2D::FitOnce() const {
  if (autoFit_ && !fitted_) fitted_ = TakeSpriteSize();
}

Rect BoxCollider2D::bounds() const {
  FitOnce();
  const Vector3 position = transform().position();
  const Vector3 scale = transform().lossyScale();
  // Width drops the sign of the scale while the centre keeps it: position 3, offset 1, size 1,
  // scale -2 give width 2 around 1.
  const float w = std::fabs(size_.x * scale.x), h = std::fabs(size_.y * scale.y);
  const float cx = position.x + offset_.x * scale.x, cy = position.y + offset_.y * scale.y;
  return {cx - w / 2, cy - h / 2, w, h};
}

void BoxCollider2D::Renew() {
  size_ = kNewSize;
  offset_ = kNewOffset;
  autoFit_ = true;
  fitted_ = false;
  if (auto world = world_.lock()) world->Renew(*this);
}

void BoxCollider2D::FitToSprite() {
  if (TakeSpriteSize()) fitted_ = true;
  Changed();
}

}  // namespace platform
