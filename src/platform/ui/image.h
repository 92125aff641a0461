#pragma once
// An interface picture: a sprite stretched over the element's rectangle (or
// fitted inside it with preserveAspect), or a plain rectangle of its colour
// without a sprite. Filled images show only the left fillAmount of
// themselves, as progress bars do.
#include "platform/ui/graphic.h"
#include "platform/render/sprite.h"

namespace platform {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };

  SpritePtr sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  float fillAmount = 1;

  // Sizes the element to the sprite's pixels.
  void SetNativeSize();
  // The sprite's size in pixels, zero without a sprite.
  Vector2 preferredSize() const;

  void Draw(Rasterizer& raster, const UiNode& node) override;
  // Where the picture goes inside a screen rectangle.
  Rect DrawRect(Rect screen) const;
};

}  // namespace platform
