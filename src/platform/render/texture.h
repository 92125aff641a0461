#pragma once
// A picture that sprites are cut from: RGBA pixels and a filter mode.
#include <memory>
#include <string>

#include "platform/render/bitmap.h"

namespace platform {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height) : image_(width, height) {}
  explicit Texture(Bitmap image) : image_(std::move(image)) {}

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  Bitmap& image() { return image_; }
  const Bitmap& image() const { return image_; }
  FilterMode filterMode = FilterMode::Point;
  std::string name;

 private:
  Bitmap image_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
