#pragma once
// The periods of the renderers that animate (SpriteRenderer::Animate), one
// count a period, as an engine service: when the next step of any of them
// comes. An animation steps on the clock alone, with no frame of the engine,
// so a window whose scene stands still can sleep until that step, then draw
// only what the step changed (Camera::RenderAllCameras).
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/render/sprite.h"

namespace platform {

class Engine;

// The frames of an animation and its period, shared by every renderer that
// shows the same ones (a world's lava blocks), so drawing them reads one.
struct AnimationFrames {
  std::vector<SpritePtr> frames;
  double secondsPerFrame = 0;
  bool shareOnePlace = true;  // every frame of the same size and pivot
};

// The step of an animation of `period` seconds that clock time `time` falls
// in: steps begin at whole multiples of the period, so animations of one
// period begun apart step together.
std::int64_t AnimationStepAt(double time, double period);

class SpriteAnimations {
 public:
  // The engine's, made when first asked for.
  static SpriteAnimations& Of(Engine& engine);

  // The frames shared by the renderers that show these; kept while one
  // holds them.
  std::shared_ptr<const AnimationFrames> Share(std::vector<SpritePtr> frames, double secondsPerFrame);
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
  std::vector<std::weak_ptr<const AnimationFrames>> shared_;
};

}  // namespace platform
