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
  return period > 0 ? std::int64_t(std::floor((time + kClockSlack) / period)) : 0;
}

SpriteAnimations& SpriteAnimations::Of(Engine& engine) {
  if (auto* animations = engine.GetService<SpriteAnimations>()) return *animations;
  engine.SetService(std::make_shared<SpriteAnimations>());
  return *engine.GetService<SpriteAnimations>();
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
  if (--found->renderers == 0) periods_.erase(found);
}

double SpriteAnimations::SecondsUntilStep(double now) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Period& p : periods_)
    if (p.seconds > 0) soonest = std::min(soonest, double(AnimationStepAt(now, p.seconds) + 1) * p.seconds - now);
  return soonest;
}

}  // namespace platform
