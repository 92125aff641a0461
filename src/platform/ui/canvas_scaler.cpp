/*
 * Computes the pixels per canvas unit, either fixed or from the screen's ratio to the reference
 * resolution.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

namespace platform {
namespace {
constexpr float kSmallestScale = 1e-3f;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
  float scale = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
      screen.x > 0 && screen.y > 0) {
    // A 1600 x 600 screen against 800 x 600 gives logs of 1 and 0; matching at 0.5 yields 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    scale = std::exp2(Lerp(logWidth, logHeight, Clamp(matchWidthOrHeight, 0, 1)));
  }
  // NaN, infinite, zero and negative scales all become the smallest scale, so the result is always
  // positive.
  return std::isfinite(scale) && scale > kSmallestScale ? scale : kSmallestScale;
}

}  // namespace platform
