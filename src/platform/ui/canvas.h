#pragma once
// The root of an interface tree drawn over the cameras' picture (a screen
// overlay). Canvases draw by sortingOrder, lowest first, then in creation
// order; each draws its tree depth-first in sibling order, so later siblings
// cover earlier ones. A Canvas below another one draws as part of it, unless
// overrideSorting is set: then it sorts on its own, as a pop-up list does,
// and clipping from above does not reach it.
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/rasterizer.h"
#include "platform/core/component.h"

namespace platform {

class Canvas final : public Component {
 public:
  Canvas();
  Canvas(const Canvas& other);

  int sortingOrder = 0;
  bool overrideSorting = false;

  // Pixels per canvas unit: the CanvasScaler's on this object, else that of
  // the root canvas above, else 1.
  float scaleFactor() const;
  // Whether this canvas draws its own tree (a root, or overrideSorting).
  bool drawsItself() const;

  // The self-drawing canvases of the loaded scenes that are active, bottom first.
  static void GetDrawOrder(std::vector<Canvas*>& out);
  // Lays out and draws every active canvas onto the screen picture, after
  // the cameras have drawn the world.
  static void RenderAll(Bitmap& screen);
  // The same, its drawing kept within `within` (pixels of the cameras drawn
  // anew there, the rest of `screen` showing the interface already).
  static void RenderAll(Bitmap& screen, const Rasterizer::PixelBox& within);
  // Runs the layout components (grids, size fitters) of every active canvas.
  static void RebuildLayouts();
};

}  // namespace platform
