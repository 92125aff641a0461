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
  // A shared picture whose pixels stay as they are made (pixelsFixed).
  static std::shared_ptr<Texture> Fixed(Bitmap image) {
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->pixelsFixed = true;
    return texture;
  }

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  Bitmap& image() { return image_; }
  const Bitmap& image() const { return image_; }
  FilterMode filterMode = FilterMode::Point;
  std::string name;
  // Set by whoever makes a picture whose pixels stay as they are made (the
  // app's generated pictures, its users' pictures once read): a camera may
  // then show again what it drew from it without drawing it anew.
  bool pixelsFixed = false;

 private:
  Bitmap image_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
