#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace platform {
namespace {

// Start and length of a sprite along one axis around its pivot; a mirrored
// sprite turns around the pivot, so the pivot stays on the position.
void Span(float position, float pivot, float size, bool mirrored, float& start, float& length) {
  length = std::fabs(size);
  start = position - (mirrored ? 1 - pivot : pivot) * length;
}

}  // namespace

SpriteRenderer::Placement SpriteRenderer::placement() const {
  if (!sprite || !(sprite->pixelsPerUnit > 0)) return {};
  const Vector3 position = transform().position();
  const Vector3 scale = transform().lossyScale();
  const Vector2 size = sprite->worldSize();
  Placement p;
  p.mirroredX = flipX != (scale.x < 0);
  p.mirroredY = flipY != (scale.y < 0);
  Span(position.x, sprite->pivot.x, size.x * scale.x, p.mirroredX, p.bounds.x, p.bounds.width);
  Span(position.y, sprite->pivot.y, size.y * scale.y, p.mirroredY, p.bounds.y, p.bounds.height);
  return p;
}

}  // namespace platform
