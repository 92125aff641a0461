#pragma once
// The parts of pictures that what a camera keeps from frame to frame was
// worked out from, each with a copy of its pixels, so that a frame can tell
// whether all of it still holds: a part whose pixels or picture changed in
// any way, or whose texture is gone, means none of it does.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"

namespace platform {

class PicturesSeen {
 public:
  // Notes the part of the texture inside src (in texture pixels).
  void Remember(const TexturePtr& texture, Rect src);
  // Every part noted is there as it was; false also once the parts are too
  // many pixels to be worth comparing each frame.
  bool Unchanged() const;
  void Clear();

 private:
  struct Part {
    std::weak_ptr<const Texture> texture;
    const Texture* address;
    int imageWidth, imageHeight;
    Rasterizer::PixelBox box;
    std::size_t first;  // its pixels in pixels_, row by row
  };
  bool Same(const Part& part) const;

  std::vector<Part> parts_;
  std::vector<Rgba8> pixels_;
  IdIndex index_;
  const Texture* lastTexture_ = nullptr;
  Rasterizer::PixelBox lastBox_;
  bool full_ = false;
};

}  // namespace platform
