/*
 * Paints the minimap's bitmap from a list of dots and converts between world units and picture
 * pixels. A cell's centre lies on whole world coordinates, so the grid's edge is half a unit
 * before its first cell, and both conversions shift by that corner. Nothing is kept between calls.
 */
#include "tools/minimap_picture.h"

#include <algorithm>
#include <vector>

#include "placement/grid.h"
#include "tools/base_handler.h"

namespace tools {
namespace {

// The grid's lower left cell's lower left corner, in world units.
constexpr float kLeft = placement::kMinCellX - 0.5f;
constexpr float kBottom = placement::kMinCellY - 0.5f;

}  // namespace

platform::Bitmap DrawMinimap(std::span<const MinimapDot> dots) {
  platform::Bitmap picture(kMinimapColumns, kMinimapRows, kMinimapSky);
  // The base rows are painted before the dots, so an item standing there covers them.
  for (int row = 0; row < kBaseRowCount; ++row)
    for (int x = 0; x < kMinimapColumns; ++x) picture.at(x, row) = kMinimapFrame;
  // Starts at the lowest int so that a first dot is accepted whatever its order, negative ones
  // included.
  std::vector<int> topOrder(std::size_t(kMinimapColumns * kMinimapRows), std::numeric_limits<int>::min());
  for (const MinimapDot& dot : dots) {
    const int x = dot.x - placement::kMinCellX, y = dot.y - placement::kMinCellY;
    if (x < 0 || x >= kMinimapColumns || y < 0 || y >= kMinimapRows) continue;
    int& top = topOrder[std::size_t(y * kMinimapColumns + x)];
    if (dot.order < top) continue;
    top = dot.order;
    picture.at(x, y) = dot.colour;
  }
  return picture;
}

platform::Rgba8 MeanColour(const platform::Sprite& sprite) {
  if (!sprite.texture) return {128, 128, 128, 255};
  const platform::Bitmap& image = sprite.texture->image();
  double r = 0, g = 0, b = 0, weight = 0;
  // Cut to the texture, so a rectangle reaching past its edge reads no pixel outside the image.
  const int x0 = std::max(0, int(sprite.rect.x)), x1 = std::min(image.width(), int(sprite.rect.xMax()));
  // The sprite's rectangle counts from the texture's bottom row.
  const int y0 = std::max(0, int(sprite.rect.y)), y1 = std::min(image.height(), int(sprite.rect.yMax()));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const platform::Rgba8 p = image.at(x, y);
      // An opaque pixel of red 200 beside a fully transparent one of red 0 gives 200, not 100.
      const double a = p.a / 255.0;
      r += p.r * a;
      g += p.g * a;
      b += p.b * a;
      weight += a;
    }
  if (weight <= 0) return {128, 128, 128, 255};
  return {std::uint8_t(r / weight + 0.5), std::uint8_t(g / weight + 0.5), std::uint8_t(b / weight + 0.5), 255};
}

platform::Rect ViewOnMinimap(platform::Vector2 low, platform::Vector2 high) {
  // Both corners are cut before the size is taken, so a view from 5 units left of the grid to 30
  // units into it gives x 0 and width 30, and one wholly outside gives width 0.
  const float x0 = std::clamp(low.x - kLeft, 0.f, float(kMinimapColumns));
  const float x1 = std::clamp(high.x - kLeft, 0.f, float(kMinimapColumns));
  const float y0 = std::clamp(low.y - kBottom, 0.f, float(kMinimapRows));
  const float y1 = std::clamp(high.y - kBottom, 0.f, float(kMinimapRows));
  return {x0, y0, x1 - x0, y1 - y0};
}

platform::Vector2 WorldOfMinimap(platform::Vector2 pixel) { return {pixel.x + kLeft, pixel.y + kBottom}; }

}  // namespace tools
