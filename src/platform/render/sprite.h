#pragma once
// A rectangle of a texture drawn as a unit: its pivot (0..1 of the rect,
// 0.5/0.5 is the centre) sits on the object's position, and pixelsPerUnit
// texture pixels span one world unit.
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/render/texture.h"

namespace platform {

struct Sprite {
  TexturePtr texture;
  Rect rect;               // in texture pixels, origin lower left
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 32;
  std::string name;

  // Size in world units.
  Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 32, Vector2 pivot = {0.5f, 0.5f},
                                        std::string name = {}) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, float(texture ? texture->width() : 0), float(texture ? texture->height() : 0)};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    s->name = std::move(name);
    return s;
  }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
