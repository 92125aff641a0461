#pragma once
// One scrolling layer of a world background. It follows a share of the
// camera's sideways movement (`parallaxFactor`: 0 stays put in the world, 1
// moves with the camera), snapped to whole pixels of the artwork, and its
// anchor steps by one picture width whenever the camera has left it more
// than half a width behind, so copies of the picture beside it (children
// one width to either side) cover the view wherever the camera goes.
//
// The camera scales the background with its zoom, so the picture's width
// is measured again every frame rather than once at start-up; the anchor
// catches up by one width a frame when a zoom makes the layer narrower.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/core/object.h"

namespace tools {

class ParallaxBackground : public platform::Component {
 public:
  float length = 0;
  float startpos = 0;
  platform::Ref<platform::GameObject> cam;
  float parallaxFactor = 0.5f;
  float PixelsPerUnit = 32;

  void Start() override;
  void Update() override;

  // x (and z) snapped up to the next artwork pixel; y is the layer's own.
  platform::Vector3 PixelPerfectClamp(platform::Vector3 location, float pixelsPerUnit) const;

 private:
  float DrawnWidth() const;
};

}  // namespace tools
