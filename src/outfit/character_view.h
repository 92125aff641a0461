#pragma once
// Shows the outfit character at a whole number of screen pixels per art
// pixel, centred in the part of the screen the side panel leaves free: the
// camera draws one world unit as 32 screen pixels (the pictures' own
// scale); the character's frame (its origin is the frame's top-left corner)
// fits `heightShare` of the screen with the body's middle at world x 0, and the
// padding object goes where the camera's right edge must be for that middle
// to sit in the middle of the free part (the layout's Resize moves the
// camera there). The picture camera frames the character with a margin,
// and the free area's rectangle ends where the panel begins. The character
// is made smaller where it would reach into a band kept clear for the
// screen's notices (at the screen's top or bottom).
// Worked out again only when the window or the panel changes size. It sits
// on an object of its own, so the layout is right before the character is
// first shown.
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Camera;
class RectTransform;
class Transform;
}  // namespace platform

namespace outfit {

class CharacterView final : public platform::Component {
 public:
  platform::Camera* camera = nullptr;
  platform::Transform* character = nullptr;
  platform::Transform* paddingObj = nullptr;
  platform::RectTransform* sidePanel = nullptr;
  platform::Camera* pictureCamera = nullptr;
  // Stretched over the screen; its right edge is kept at the panel's left.
  platform::RectTransform* freeArea = nullptr;
  float heightShare = 0.8f;
  // Bands the character keeps out of: each reaches from the screen's top
  // or bottom edge to its far side.
  std::vector<platform::RectTransform*> keepClear;
  // The picture's height over the character's.
  float pictureMargin = 1.15f;

  void Update() override;
  // Art pixels to screen pixels, as last placed.
  int scale() const { return scale_; }

 private:
  // Art pixels to screen pixels that fit the character between the bands.
  int FittingScale() const;

  int width_ = 0, height_ = 0, scale_ = 1;
  float panelWidth_ = -1;
};

}  // namespace outfit
