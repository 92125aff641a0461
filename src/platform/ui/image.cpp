/*
 * Paints a sprite, or a flat colour without one, into the node's screen rectangle. DrawRect
 * settles the destination, first fitting the aspect and then cutting the width for a fill, and
 * Draw cuts the source by the same share so the picture is cropped and not squeezed.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"

namespace platform {

Vector2 Image::preferredSize() const {
  if (!sprite) return {};
  return {sprite->rect.width, sprite->rect.height};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

Rect Image::DrawRect(Rect r) const {
  if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
    const float aspect = sprite->rect.width / sprite->rect.height;
    // A square sprite in a 200 by 100 rectangle becomes 100 by 100, moved right by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r = {r.x + (r.width - w) / 2, r.y, w, r.height};
    } else {
      const float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
  }
  if (type == Type::Filled) r.width *= Clamp(fillAmount, 0, 1);
  return r;
}

void Image::Draw(Rasterizer& raster, const UiNode& node) {
  const Rect dst = DrawRect(node.screenRect);
  // Written as a negation so that a NaN size is rejected too.
  if (!(dst.width > 0) || !(dst.height > 0)) return;
  if (!sprite) {
    raster.FillRect(dst, drawColor());
    return;
  }
  if (!sprite->texture) return;
  Rect src = sprite->rect;
  if (type == Type::Filled) src.width *= Clamp(fillAmount, 0, 1);
  // The screen rectangle has a positive size even when mirrored, so the flips are taken from the
  // scale's signs.
  raster.DrawImage(sprite->texture->image(), src, dst, drawColor(), node.space.scale.x < 0, node.space.scale.y < 0);
}

}  // namespace platform
