/*
 * Works out which sprite a renderer shows at a clock time and the world rectangle it fills.
 * Animate takes a shared frame list and counts its period with the engine's SpriteAnimations;
 * StopAnimating, which the destructor also runs, takes that count back. No frame index is stored:
 * it follows from the clock and firstStep_.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_animations.h"

namespace platform {
namespace {

// Start and length of a sprite along one axis around its pivot; a mirrored
// sprite turns around the pivot, so the pivot stays on the position.
void Span(float position, float pivot, float size, bool mirrored, float& start, float& length) {
  length = std::fabs(size);
  // At position 10 with pivot 0.25 and length 4, the start is 9, or 7 when mirrored.
  start = position - (mirrored ? 1 - pivot : pivot) * length;
}

}  // namespace

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      sprite(other.sprite),
      animation_(other.animation_),
      firstStep_(other.firstStep_),
      color(other.color),
      material(other.material),
      sortingOrder(other.sortingOrder),
      renderingLayerMask(other.renderingLayerMask),
      flipX(other.flipX),
      flipY(other.flipY),
      animations_(other.animations_) {
  // The copy's destructor will call Remove, so it needs a count of its own beside the original's.
  if (animates()) animations_->Add(animation_->secondsPerFrame);
}

SpriteRenderer::~SpriteRenderer() { StopAnimating(); }

void SpriteRenderer::Animate(std::vector<SpritePtr> frames, double secondsPerFrame) {
  StopAnimating();
  // The negated test also refuses NaN. The old animation has already stopped, so refused input
  // leaves `sprite` showing.
  if (frames.empty() || !(secondsPerFrame > 0)) return;
  Engine& engine = Engine::Current();
  animations_ = &SpriteAnimations::Of(engine);
  animation_ = animations_->Share(std::move(frames), secondsPerFrame);
  firstStep_ = AnimationStepAt(engine.time.time, secondsPerFrame);
  animations_->Add(secondsPerFrame);
}

void SpriteRenderer::StopAnimating() {
  if (!animates()) return;
  animations_->Remove(animation_->secondsPerFrame);
  // Released last, since Remove reads the period from it.
  animation_.reset();
}

SpriteRenderer::Frames SpriteRenderer::animation() const {
  if (!animation_) return {};
  return {animation_->frames.data(), animation_->frames.size(), firstStep_, animation_->secondsPerFrame};
}

// The reference points into the shared frame list, not the temporary Frames, so it outlives this
// call.
const SpritePtr& SpriteRenderer::shownSprite(double time) const { return animates() ? animation().At(time) : sprite; }

const SpritePtr& SpriteRenderer::Frames::At(double time) const {
  const std::int64_t steps = AnimationStepAt(time, secondsPerFrame) - firstStep;
  const auto n = std::int64_t(count);
  // Times before firstStep wrap backwards: with 3 frames, -1 step gives index 2. `count` must not
  // be zero.
  return frames[std::size_t(((steps % n) + n) % n)];
}

SpriteRenderer::Placement SpriteRenderer::PlacementOf(const Sprite* shown) const {
  if (!shown || !(shown->pixelsPerUnit > 0)) return {};
  const Vector3 position = transform().position();
  const Vector3 scale = transform().lossyScale();
  const Vector2 size = shown->worldSize();
  Placement p;
  // A flip flag and a negative scale on one axis cancel out.
  p.mirroredX = flipX != (scale.x < 0);
  p.mirroredY = flipY != (scale.y < 0);
  Span(position.x, shown->pivot.x, size.x * scale.x, p.mirroredX, p.bounds.x, p.bounds.width);
  Span(position.y, shown->pivot.y, size.y * scale.y, p.mirroredY, p.bounds.y, p.bounds.height);
  return p;
}

}  // namespace platform
