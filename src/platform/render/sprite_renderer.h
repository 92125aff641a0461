#pragma once
// Draws a sprite at its object's place: the sprite's pivot sits on the
// object's position, its size is its pixels divided by pixelsPerUnit, times
// the object's scale (a negative scale mirrors it). Cameras draw renderers
// by sortingOrder, then in hierarchy order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_animations.h"

namespace platform {

// How a renderer is shaded: a named colour that multiplies its tint. The
// outfit's skin and eyebrow materials are such values, swapped per renderer.
struct Material {
  std::string name = "Default";
  Color color = Color::White();
  bool operator==(const Material&) const = default;
};

class SpriteRenderer final : public Component {
 public:
  SpriteRenderer() = default;
  // A copy animates as the original does, from the same step.
  SpriteRenderer(const SpriteRenderer& other);
  ~SpriteRenderer() override;
  SpriteRenderer* AsSpriteRenderer() override { return this; }

  SpritePtr sprite;

 private:
  // Beside `sprite`, as a camera's walk reads both of every renderer.
  std::shared_ptr<const AnimationFrames> animation_;
  std::int64_t firstStep_ = 0;

 public:
  Color color = Color::White();
  Material material;
  int sortingOrder = 0;
  // The rendering layers it is on: a camera draws it only when they meet
  // the camera's own (apart from the object's layer, which also decides
  // what collides).
  std::uint32_t renderingLayerMask = 1;
  bool flipX = false;
  bool flipY = false;

  // Where the sprite shows: its rectangle in world units (empty without a
  // sprite) and whether it shows mirrored, by flag or by negative scale.
  struct Placement {
    Rect bounds;
    bool mirroredX = false, mirroredY = false;
  };
  Placement placement() const { return PlacementOf(sprite.get()); }
  // Where `shown` would show in the sprite's place.
  Placement PlacementOf(const Sprite* shown) const;
  Rect bounds() const { return placement().bounds; }
  // Tint and material together, as the pixels are multiplied.
  Color drawColor() const { return color * material.color; }

  // Shows `frames` in turn instead of `sprite`, one a step of
  // `secondsPerFrame` (AnimationStepAt), until StopAnimating: the first from
  // now, the next from the clock's next step. Cameras pick the frame by the
  // clock as they draw, so an animation runs nothing in the engine's frames
  // and a window can sleep between its steps. Needs a current engine.
  void Animate(std::vector<SpritePtr> frames, double secondsPerFrame);
  void StopAnimating();
  bool animates() const { return animation_ != nullptr; }
  // Whether every frame of the animation shows in the same place.
  bool animationKeepsItsPlace() const { return !animation_ || animation_->shareOnePlace; }
  // What shows at clock time `time`: the animation's frame, else `sprite`.
  const SpritePtr& shownSprite(double time) const;
  // The animation as it runs now, to pick its frames without the renderer;
  // it holds while the renderer neither goes nor animates anew.
  struct Frames {
    const SpritePtr* frames = nullptr;
    std::size_t count = 0;
    std::int64_t firstStep = 0;
    double secondsPerFrame = 0;
    const SpritePtr& At(double time) const;
  };
  Frames animation() const;

 private:
  SpriteAnimations* animations_ = nullptr;
};

}  // namespace platform
