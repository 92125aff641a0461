/*
 * Finds the box around the pixels that are not fully clear and copies it into a fresh canvas,
 * either enlarged in the middle of the old size or cut down to fit.
 */
#include "framing.h"

#include <algorithm>

namespace assetgen {

namespace {

Box DrawnBounds(const Canvas& canvas) {
  // Starts inside out, so a picture with nothing drawn comes back as empty().
  Box box{canvas.width(), canvas.height(), -1, -1};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Opaque(x, y)) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  return box;
}

}  // namespace

void Center(Canvas& canvas, int maxScale, int margin) {
  const Box box = DrawnBounds(canvas);
  if (box.empty()) return;
  // A 10 x 6 drawing in a 32 x 32 picture with margin 1 gives min(30 / 10, 30 / 6) = 3. A drawing
  // too big for its margins gives 0, which the clamp raises to 1.
  const int room = std::min((canvas.width() - 2 * margin) / box.width(), (canvas.height() - 2 * margin) / box.height());
  const int scale = std::clamp(room, 1, std::max(1, maxScale));
  const int left = (canvas.width() - box.width() * scale) / 2;
  const int top = (canvas.height() - box.height() * scale) / 2;
  Canvas out(canvas.width(), canvas.height());
  for (int y = 0; y < box.height() * scale; ++y)
    for (int x = 0; x < box.width() * scale; ++x)
      out.Set(left + x, top + y, canvas.Get(box.x0 + x / scale, box.y0 + y / scale));
  canvas = std::move(out);
}

void Trim(Canvas& canvas, int margin) {
  const Box box = DrawnBounds(canvas);
  if (box.empty()) return;
  Canvas out(box.width() + 2 * margin, box.height() + 2 * margin);
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) out.Set(margin + x, margin + y, canvas.Get(box.x0 + x, box.y0 + y));
  canvas = std::move(out);
}

}  // namespace assetgen
