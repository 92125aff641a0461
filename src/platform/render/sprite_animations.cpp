/*
 * Numbers the steps of animations by the clock, and counts the animating renderers of each period.
 * A renderer that begins calls Share for its frames and Add for its period; when it ends it calls
 * Remove with that same period. SecondsUntilStep looks only at the periods still counted.
 */
#include "platform/render/sprite_animations.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"

namespace platform {
namespace {

// A clock that reaches a step a hair early (sums of frame times) is there.
constexpr double kClockSlack = 1e-6;

}  // namespace

std::int64_t AnimationStepAt(double time, double period) {
  // With a period of 0.5, time 0.9999995 already counts as step 2. A period of zero or less stays
  // at step 0 instead of dividing by it.
  return period > 0 ? std::int64_t(std::floor((time + kClockSlack) / period)) : 0;
}

SpriteAnimations& SpriteAnimations::Of(Engine& engine) {
  if (auto* animations = engine.GetService<SpriteAnimations>()) return *animations;
  engine.SetService(std::make_shared<SpriteAnimations>());
  return *engine.GetService<SpriteAnimations>();
}

std::shared_ptr<const AnimationFrames> SpriteAnimations::Share(std::vector<SpritePtr> frames,
                                                                 double secondsPerFrame) {
  // The loop below uses what lock() returns without a null check, so expired entries must go
  // first.
  std::erase_if(shared_, [](const std::weak_ptr<const AnimationFrames>& held) { return held.expired(); });
  for (const std::weak_ptr<const AnimationFrames>& held : shared_)
    if (auto known = held.lock(); known->frames == frames && known->secondsPerFrame == secondsPerFrame) return known;
  auto made = std::make_shared<AnimationFrames>();
  // `frames` must not be empty here; Animate returns before calling Share with none.
  const Sprite* first = frames.front().get();
  made->shareOnePlace = std::all_of(frames.begin(), frames.end(), [&](const SpritePtr& frame) {
    return first && frame && frame->rect.width == first->rect.width && frame->rect.height == first->rect.height &&
           frame->pivot == first->pivot && frame->pixelsPerUnit == first->pixelsPerUnit;
  });
  made->frames = std::move(frames);
  made->secondsPerFrame = secondsPerFrame;
  shared_.push_back(made);
  return made;
}

void SpriteAnimations::Add(double period) {
  const auto found = std::find_if(periods_.begin(), periods_.end(), [&](const Period& p) { return p.seconds == period; });
  if (found != periods_.end())
    ++found->renderers;
  else
    periods_.push_back({period, 1});
}

void SpriteAnimations::Remove(double period) {
  const auto found = std::find_if(periods_.begin(), periods_.end(), [&](const Period& p) { return p.seconds == period; });
  if (found == periods_.end()) return;
  // A period left at zero renderers would still shorten SecondsUntilStep.
  if (--found->renderers == 0) periods_.erase(found);
}

double SpriteAnimations::SecondsUntilStep(double now) const {
  double soonest = std::numeric_limits<double>::infinity();
  // At 1.2 with period 0.5 the step is 2, so the next begins at 1.5, 0.3 seconds away.
  for (const Period& p : periods_)
    if (p.seconds > 0) soonest = std::min(soonest, double(AnimationStepAt(now, p.seconds) + 1) * p.seconds - now);
  return soonest;
}

}  // namespace platform
