/*
 * Places a background layer from the camera's x: Start records the anchor and the camera Update
 * needs, and an anchor step made after the position is written shows in the next frame.
 */
#include "tools/parallax_background.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace tools {

void ParallaxBackground::Start() {
  startpos = transform().position().x;
  length = DrawnWidth();
  if (auto* camera = platform::Camera::main()) cam = &camera->gameObject();
}

float ParallaxBackground::DrawnWidth() const {
  const auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>();
  return renderer ? renderer->bounds().width : 0;
}

void ParallaxBackground::Update() {
  auto* camera = cam.get();
  if (!camera) return;
  length = DrawnWidth();
  const float c = camera->transform().position().x;
  // With the camera at 100 and factor 0.5, rest is 50; for anchor 0 and length 80 that exceeds 40,
  // so the anchor becomes 80.
  const float rest = c * (1 - parallaxFactor);
  const platform::Vector3 own = transform().position();
  transform().set_position(PixelPerfectClamp({startpos + c * parallaxFactor, own.y, own.z}, PixelsPerUnit));
  if (rest > startpos + length * 0.5f)
    startpos += length;
  else if (rest < startpos - length * 0.5f)
    startpos -= length;
}

platform::Vector3 ParallaxBackground::PixelPerfectClamp(platform::Vector3 location, float pixelsPerUnit) const {
  // At 32 pixels per unit, 1.01 becomes 33 / 32 = 1.03125.
  return {std::ceil(location.x * pixelsPerUnit) / pixelsPerUnit, transform().position().y,
          std::ceil(location.z * pixelsPerUnit) / pixelsPerUnit};
}

}  // namespace tools
