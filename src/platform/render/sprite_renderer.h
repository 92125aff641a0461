#pragma once
// Draws a sprite at its object's place: the sprite's pivot sits on the
// object's position, its size is its pixels divided by pixelsPerUnit, times
// the object's scale (a negative scale mirrors it). Cameras draw renderers
// by sortingOrder, then in hierarchy order.
#include <string>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"

namespace platform {

// How a renderer is shaded: a named colour that multiplies its tint. The
// outfit's skin and eyebrow materials are such values, swapped per renderer.
struct Material {
  std::string name = "Default";
  Color color = Color::White();
  bool operator==(const Material&) const = default;
};

class SpriteRenderer final : public Component {
 public:
  SpriteRenderer* AsSpriteRenderer() override { return this; }

  SpritePtr sprite;
  Color color = Color::White();
  Material material;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // Where the sprite shows: its rectangle in world units (empty without a
  // sprite) and whether it shows mirrored, by flag or by negative scale.
  struct Placement {
    Rect bounds;
    bool mirroredX = false, mirroredY = false;
  };
  Placement placement() const;
  Rect bounds() const { return placement().bounds; }
  // Tint and material together, as the pixels are multiplied.
  Color drawColor() const { return color * material.color; }
};

}  // namespace platform
