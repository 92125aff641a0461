#include "platform/render/sprite_renderer.h"

#include <algorithm>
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
  start = position - (mirrored ? 1 - pivot : pivot) * length;
}

}  // namespace

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      sprite(other.sprite),
      color(other.color),
      material(other.material),
      sortingOrder(other.sortingOrder),
      flipX(other.flipX),
      flipY(other.flipY),
      frames_(other.frames_),
      secondsPerFrame_(other.secondsPerFrame_),
      firstStep_(other.firstStep_),
      framesShareOnePlace_(other.framesShareOnePlace_),
      animations_(other.animations_) {
  if (animates()) animations_->Add(secondsPerFrame_);
}

SpriteRenderer::~SpriteRenderer() { StopAnimating(); }

void SpriteRenderer::Animate(std::vector<SpritePtr> frames, double secondsPerFrame) {
  StopAnimating();
  if (frames.empty() || !(secondsPerFrame > 0)) return;
  Engine& engine = Engine::Current();
  frames_ = std::move(frames);
  secondsPerFrame_ = secondsPerFrame;
  const Sprite* first = frames_.front().get();
  framesShareOnePlace_ = std::all_of(frames_.begin(), frames_.end(), [&](const SpritePtr& frame) {
    return first && frame && frame->rect.width == first->rect.width && frame->rect.height == first->rect.height &&
           frame->pivot == first->pivot && frame->pixelsPerUnit == first->pixelsPerUnit;
  });
  firstStep_ = AnimationStepAt(engine.time.time, secondsPerFrame);
  animations_ = &SpriteAnimations::Of(engine);
  animations_->Add(secondsPerFrame_);
}

void SpriteRenderer::StopAnimating() {
  if (!animates()) return;
  animations_->Remove(secondsPerFrame_);
  frames_.clear();
}

const SpritePtr& SpriteRenderer::shownSprite(double time) const { return animates() ? animation().At(time) : sprite; }

const SpritePtr& SpriteRenderer::Frames::At(double time) const {
  const std::int64_t steps = AnimationStepAt(time, secondsPerFrame) - firstStep;
  const auto n = std::int64_t(count);
  return frames[std::size_t(((steps % n) + n) % n)];
}

SpriteRenderer::Placement SpriteRenderer::PlacementOf(const Sprite* shown) const {
  if (!shown || !(shown->pixelsPerUnit > 0)) return {};
  const Vector3 position = transform().position();
  const Vector3 scale = transform().lossyScale();
  const Vector2 size = shown->worldSize();
  Placement p;
  p.mirroredX = flipX != (scale.x < 0);
  p.mirroredY = flipY != (scale.y < 0);
  Span(position.x, shown->pivot.x, size.x * scale.x, p.mirroredX, p.bounds.x, p.bounds.width);
  Span(position.y, shown->pivot.y, size.y * scale.y, p.mirroredY, p.bounds.y, p.bounds.height);
  return p;
}

}  // namespace platform
