#pragma once
// Where the edges of the main camera's view would lie at another size and
// position: plain geometry of an orthographic view with the main camera's
// aspect ratio, placed at (x, y, -10), in place of a second camera.
#include "platform/base/math.h"

namespace tools {

class PredictionCam {
 public:
  explicit PredictionCam(float aspect) : aspect_(aspect) {}

  float GetSizeBottom(float size, platform::Vector3 position) const { return position.y - size; }
  float GetSizeTop(float size, platform::Vector3 position) const { return position.y + size; }
  float GetSizeLeft(float size, platform::Vector3 position) const { return position.x - size * aspect_; }
  float GetSizeRight(float size, platform::Vector3 position) const { return position.x + size * aspect_; }

 private:
  float aspect_;
};

}  // namespace tools
