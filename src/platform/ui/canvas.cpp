/*
 * Finds the canvases that draw on their own, sorts them bottom first and walks each one's tree,
 * once to lay it out and once to paint it. Canvases join a shared registry when constructed, and
 * its order settles ties in sorting order. All layout passes finish before the first graphic is
 * painted.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/ui/canvas_scaler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/render/rasterizer.h"
#include "platform/ui/ui_registry.h"
#include "platform/ui/ui_tree.h"

namespace platform {
namespace {

// The search starts at the parent, because starting at the canvas's own object would find the
// canvas itself.
Canvas* ParentCanvas(const Canvas& canvas) {
  const Transform* parent = canvas.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

bool IsShown(const Canvas& canvas) {
  return canvas.enabled() && !canvas.destroyPending() && canvas.gameObject().activeInHierarchy() &&
         UiRegistry::IsInLoadedScene(canvas.gameObject());
}

void DrawNode(Rasterizer& raster, const UiNode& node) {
  for (auto& component : node.rectTransform.gameObject().components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->enabled() || graphic->destroyPending()) continue;
    // The rasterizer keeps its clip from one graphic to the next, so an unclipped node has to
    // reset what an earlier node set.
    if (node.clipped) {
      raster.SetClip(node.clip);
    } else {
      raster.ResetClip();
    }
    graphic->Draw(raster, node);
  }
}

void LayOutNode(const UiNode& node) {
  for (auto& component : node.rectTransform.gameObject().components()) {
    auto* behaviour = dynamic_cast<UiBehaviour*>(component.get());
    if (behaviour && behaviour->enabled() && !behaviour->destroyPending()) behaviour->ApplyLayout();
  }
}

}  // namespace

Canvas::Canvas() { UiRegistry::Current().AddCanvas(this); }

// A copy must register itself as well, or GetDrawOrder would not find it.
Canvas::Canvas(const Canvas& other)
    : Component(other), sortingOrder(other.sortingOrder), overrideSorting(other.overrideSorting) {
  UiRegistry::Current().AddCanvas(this);
}

float Canvas::scaleFactor() const {
  // An enabled scaler here replaces the factor from above and does not multiply it; a disabled one
  // is passed over.
  if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
    const Screen& s = Engine::Current().screen;
    return scaler->ScaleFor({float(s.width), float(s.height)});
  }
  if (const Canvas* parent = ParentCanvas(*this)) return parent->scaleFactor();
  return 1;
}

bool Canvas::drawsItself() const { return overrideSorting || !ParentCanvas(*this); }

void Canvas::GetDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  for (const Ref<Canvas>& ref : UiRegistry::Current().canvases()) {
    Canvas* canvas = ref.get();
    if (IsShown(*canvas) && canvas->drawsItself()) out.push_back(canvas);
  }
  // Stability keeps registry order among equals: A, B, C with orders 0, 5, 0 come out as A, C, B.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::RebuildLayouts() {
  std::vector<Canvas*> order;
  GetDrawOrder(order);
  for (Canvas* canvas : order) UiTree::Walk(*canvas, LayOutNode);
}

void Canvas::RenderAll(Bitmap& screen) { RenderAll(screen, {0, 0, screen.width(), screen.height()}); }

void Canvas::RenderAll(Bitmap& screen, const Rasterizer::PixelBox& within) {
  std::vector<Canvas*> order;
  GetDrawOrder(order);
  for (Canvas* canvas : order) UiTree::Walk(*canvas, LayOutNode);
  Rasterizer raster(screen, within);
  for (Canvas* canvas : order) UiTree::Walk(*canvas, [&](const UiNode& node) { DrawNode(raster, node); });
}

}  // namespace platform
