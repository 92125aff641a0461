#pragma once
// Sets the scale of the Canvas on the same object, so the interface keeps
// its proportions as the window changes size.
// - ConstantPixelSize: one canvas unit is scaleFactor pixels.
// - ScaleWithScreenSize: the canvas is laid out for referenceResolution;
//   the scale follows the screen, by its width (matchWidthOrHeight 0), its
//   height (1) or a blend between them (in log space, so that doubling one
//   side and halving the other cancel out at 0.5).
#include "platform/core/component.h"
#include "platform/base/math.h"

namespace platform {

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // Pixels per canvas unit on a screen of this size.
  float ScaleFor(Vector2 screenSize) const;
};

}  // namespace platform
