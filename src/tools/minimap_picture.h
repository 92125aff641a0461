#pragma once
// The minimap's picture, apart from any scene: the whole grid at a pixel a
// cell, each cell in the colour of the item drawn on top of it, the base
// rows in the colour of the world's frame, the rest in the sky's colour;
// and where the view's rectangle lies on it.
#include <span>

#include "platform/base/math.h"
#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"

namespace tools {

inline constexpr int kMinimapColumns = 80;
inline constexpr int kMinimapRows = 60;

// One placed item: its cell, its drawing order and its colour.
struct MinimapDot {
  int x = 0;
  int y = 0;
  int order = 0;
  platform::Rgba8 colour;
};

inline constexpr platform::Rgba8 kMinimapSky{86, 132, 196, 235};
inline constexpr platform::Rgba8 kMinimapFrame{96, 58, 40, 255};

// Row 0 is the lowest row of the grid (a texture's first row is its bottom
// one); of the dots on one cell the highest order wins, the later one among
// equals, as drawing does. Dots outside the grid are passed by.
platform::Bitmap DrawMinimap(std::span<const MinimapDot> dots);

// The mean colour of a sprite's opaque pixels (alpha weighted); grey for
// none.
platform::Rgba8 MeanColour(const platform::Sprite& sprite);

// The part of the grid's picture that the world rectangle from `low` to
// `high` covers, in picture pixels from its lower left corner, cut to the
// picture.
platform::Rect ViewOnMinimap(platform::Vector2 low, platform::Vector2 high);

// The world point of a point on the picture (in picture pixels).
platform::Vector2 WorldOfMinimap(platform::Vector2 pixel);

}  // namespace tools
