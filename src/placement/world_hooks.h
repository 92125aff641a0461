#pragma once
// What the world keeper asks of the planner's other parts when it saves and
// loads: a thumbnail of the world and the world background. The picture
// exporter and the background changer implement these; a planner without
// them saves an empty thumbnail and keeps the background index itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/bitmap.h"

namespace placement {

// A thumbnail drawn on the main thread, to be encoded on the save's thread:
// the pixels (which nothing changes while they are held), and an encoder
// that holds all it needs by value.
struct RenderedThumbnail {
  std::shared_ptr<const platform::Bitmap> picture;
  std::function<std::vector<std::uint8_t>(const platform::Bitmap&)> encode;

  std::vector<std::uint8_t> Encode() const {
    return picture && encode ? encode(*picture) : std::vector<std::uint8_t>{};
  }
};

class ThumbnailSource {
 public:
  virtual ~ThumbnailSource() = default;
  // The whole world drawn now, with the encoder of the bytes the world
  // file stores.
  virtual RenderedThumbnail MakeThumbnail() = 0;
};

class WorldBackground {
 public:
  virtual ~WorldBackground() = default;
  virtual int currentBackground() const = 0;
  virtual void ApplyBackground(int index) = 0;
};

}  // namespace placement
