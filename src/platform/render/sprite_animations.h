#pragma once
// The periods of the renderers that animate (SpriteRenderer::Animate), one
// count a period, as an engine service: when the next step of any of them
// comes. An animation steps on the clock alone, with no frame of the engine,
// so a window whose scene stands still can sleep until that step, then draw
// only what the step changed (Camera::RenderAllCameras).
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class Engine;

// The step of an animation of `period` seconds that clock time `time` falls
// in: steps begin at whole multiples of the period, so animations of one
// period begun apart step together.
std::int64_t AnimationStepAt(double time, double period);

class SpriteAnimations {
 public:
  // The engine's, made when first asked for.
  static SpriteAnimations& Of(Engine& engine);

  void Add(double period);
  void Remove(double period);
  // Seconds from clock time `now` to the next step of any animation;
  // infinity when nothing animates.
  double SecondsUntilStep(double now) const;

 private:
  struct Period {
    double seconds;
    int renderers;
  };
  std::vector<Period> periods_;
};

}  // namespace platform
