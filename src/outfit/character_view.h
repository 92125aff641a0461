#pragma once
// Shows the outfit character at a whole number of screen pixels per art
// pixel: the camera draws one world unit as 32 screen pixels (the pictures'
// own scale), and the character, whose origin is its frame's top-left
// corner, is scaled and placed so its frame fits `heightShare` of the screen
// with its middle at `centerX` across it. Worked out again only when the
// window changes size.
#include "platform/core/component.h"

namespace platform {
class Camera;
}

namespace outfit {

class CharacterView final : public platform::Component {
 public:
  platform::Camera* camera = nullptr;
  float centerX = 0.3f;
  float heightShare = 0.8f;

  void Update() override;
  // Art pixels to screen pixels, as last placed.
  int scale() const { return scale_; }

 private:
  int width_ = 0, height_ = 0, scale_ = 1;
};

}  // namespace outfit
