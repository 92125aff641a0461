#include "platform/render/pictures_seen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// 4 MB of copies at most: comparing them costs a frame well under a
// millisecond, where a planner's item pictures need a few hundred KB.
constexpr std::size_t kMostPixels = std::size_t(1) << 20;

// Every pixel that a draw from src could sample: its rounded edges, taken
// outward, inside the image.
Rasterizer::PixelBox PartOf(const Bitmap& image, Rect src) {
  auto edge = [](double v, int most) {
    if (!(v > 0)) return 0;
    return v < most ? int(v) : most;
  };
  const int x0 = edge(std::floor(src.x), image.width()), y0 = edge(std::floor(src.y), image.height());
  const int x1 = edge(std::ceil(double(src.x) + src.width), image.width());
  const int y1 = edge(std::ceil(double(src.y) + src.height), image.height());
  return {x0, y0, std::max(x1, x0), std::max(y1, y0)};
}

}  // namespace

void PicturesSeen::Remember(const TexturePtr& texture, Rect src) {
  if (!texture) return;
  const Bitmap& image = std::as_const(*texture).image();
  const Rasterizer::PixelBox box = PartOf(image, src);
  // Neighbouring cells mostly show one item: the last part needs no lookup.
  if (texture.get() == lastTexture_ && box == lastBox_) return;
  lastTexture_ = texture.get();
  lastBox_ = box;
  const std::uint32_t hash =
      IdIndex::Hash({reinterpret_cast<std::uintptr_t>(texture.get()), std::uint32_t(box.x0), std::uint32_t(box.y0),
                     std::uint32_t(box.x1), std::uint32_t(box.y1)});
  const bool known = index_.Find(hash, [&](int id) {
    const Part& part = parts_[std::size_t(id)];
    return part.address == texture.get() && part.box == box;
  }) != IdIndex::kNone;
  if (known) return;
  const std::size_t width = std::size_t(box.x1 - box.x0), first = pixels_.size();
  // Past the limit nothing more is copied: Unchanged() then says no, and the
  // caller starts over.
  if (first + width * std::size_t(box.y1 - box.y0) > kMostPixels) {
    full_ = true;
    return;
  }
  for (int y = box.y0; y < box.y1; ++y) {
    const Rgba8* row = image.data() + std::size_t(y) * image.width() + box.x0;
    pixels_.insert(pixels_.end(), row, row + width);
  }
  parts_.push_back({texture, texture.get(), image.width(), image.height(), box, first});
  index_.Add(hash, int(parts_.size() - 1));
}

bool PicturesSeen::Same(const Part& part) const {
  const std::shared_ptr<const Texture> texture = part.texture.lock();
  if (!texture || texture.get() != part.address) return false;
  const Bitmap& image = texture->image();
  if (image.width() != part.imageWidth || image.height() != part.imageHeight) return false;
  const std::size_t width = std::size_t(part.box.x1 - part.box.x0);
  const Rgba8* copy = pixels_.data() + part.first;
  for (int y = part.box.y0; y < part.box.y1; ++y, copy += width)
    if (std::memcmp(image.data() + std::size_t(y) * image.width() + part.box.x0, copy, width * sizeof(Rgba8)) != 0)
      return false;
  return true;
}

bool PicturesSeen::Unchanged() const {
  if (full_) return false;
  return std::all_of(parts_.begin(), parts_.end(), [this](const Part& part) { return Same(part); });
}

void PicturesSeen::Clear() {
  parts_.clear();
  pixels_.clear();
  index_.Clear();
  lastTexture_ = nullptr;
  full_ = false;
}

}  // namespace platform
