#include "platform/render/camera.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/rasterizer.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace platform {
namespace {

// Sorting orders within this span are sorted by counting, in one pass.
constexpr int kCountingSortSpan = 4096;
// 256 x 256 pixels: 256 KB, at home in a core's own cache.
constexpr int kTileSize = 256;

// Every camera made while an engine is current, in creation order, so that
// Camera::main() and the frame's drawing need no walk over the scene.
class CameraRegistry {
 public:
  static CameraRegistry& Of(Engine& engine) {
    if (auto* registry = engine.GetService<CameraRegistry>()) return *registry;
    engine.SetService(std::make_shared<CameraRegistry>());
    return *engine.GetService<CameraRegistry>();
  }

  void Add(Camera* camera) { cameras_.push_back(camera); }
  void Remove(Camera* camera) { std::erase(cameras_, camera); }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  std::vector<Camera*>& scratch() { return scratch_; }

 private:
  std::vector<Camera*> cameras_;
  std::vector<Camera*> scratch_;
};

bool Shows(const Camera& camera) {
  const GameObject& object = camera.gameObject();
  return camera.isActiveAndEnabled() && !object.destroyPending() && Engine::Current().scenes.IsLoaded(object.scene());
}

double SafeDivide(double a, double b) { return b != 0 ? a / b : 0; }

Rect Intersection(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

// Insertion sort: stable, and a handful of cameras needs no scratch memory.
void SortByDepth(std::vector<Camera*>& cameras) {
  for (std::size_t i = 1; i < cameras.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j)
      std::swap(cameras[j - 1], cameras[j]);
}

Rasterizer::PixelBox InArea(const Rasterizer::PixelBox& p, const Rasterizer::PixelBox& area) {
  return {std::max(p.x0, area.x0), std::max(p.y0, area.y0), std::min(p.x1, area.x1), std::min(p.y1, area.y1)};
}

// The whole pixels of `pixels` inside a target of that size.
Rasterizer::PixelBox AreaOf(const Rect& pixels, int width, int height) {
  return InArea(Rasterizer::Covered(pixels), {0, 0, width, height});
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::size_t PixelsOf(const Rasterizer::PixelBox& box) {
  return box.empty() ? 0 : std::size_t(box.x1 - box.x0) * std::size_t(box.y1 - box.y0);
}

// Pixels a world unit of the view, each way.
struct ViewScale {
  double x, y;
};
ViewScale ScaleOf(const Rect& view, const Rect& pixels) {
  return {pixels.width / double(view.width), pixels.height / double(view.height)};
}

// A rectangle of the world in view, in the pixels the view is drawn to.
Rect ExactPixels(const Rect& bounds, const Rect& view, const Rect& pixels, ViewScale scale) {
  return {float(pixels.x + (double(bounds.x) - view.x) * scale.x), float(pixels.y + (double(bounds.y) - view.y) * scale.y),
          float(bounds.width * scale.x), float(bounds.height * scale.y)};
}

// The box around both; an empty one adds nothing.
Rasterizer::PixelBox Bounds(const Rasterizer::PixelBox& a, const Rasterizer::PixelBox& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels of `area` from one picture into another of the same size.
void CopyArea(const Bitmap& from, Bitmap& to, const Rasterizer::PixelBox& area) {
  const std::size_t width = std::size_t(from.width()), run = std::size_t(area.x1 - area.x0) * sizeof(Rgba8);
  for (int y = area.y0; y < area.y1; ++y)
    std::memcpy(to.data() + std::size_t(y) * width + area.x0, from.data() + std::size_t(y) * width + area.x0, run);
}

}  // namespace

Camera::Camera() : engine_(Engine::HasCurrent() ? &Engine::Current() : nullptr) {
  if (engine_) CameraRegistry::Of(*engine_).Add(this);
}

Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      rect(other.rect),
      backgroundColor(other.backgroundColor),
      clearFlags(other.clearFlags),
      depth(other.depth),
      cullingMask(other.cullingMask),
      renderingLayerMask(other.renderingLayerMask),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      targetTexture(other.targetTexture),
      engine_(Engine::HasCurrent() ? &Engine::Current() : nullptr) {
  if (engine_) CameraRegistry::Of(*engine_).Add(this);
}

// The engine outlives its cameras: it unloads its scenes before its services.
Camera::~Camera() {
  if (!engine_) return;
  if (auto* registry = engine_->GetService<CameraRegistry>()) registry->Remove(this);
}

Vector2 Camera::screenSize() const {
  if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
  const Screen& screen = Engine::Current().screen;
  return {float(screen.width), float(screen.height)};
}

Rect Camera::PixelRectIn(Vector2 size) const {
  const Rect unit = Intersection(rect, {0, 0, 1, 1});
  return {unit.x * size.x, unit.y * size.y, unit.width * size.x, unit.height * size.y};
}

Rect Camera::ViewRectFor(const Rect& pixels) const {
  const Vector3 centre = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * float(SafeDivide(pixels.width, pixels.height));
  return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Rect Camera::pixelRect() const { return PixelRectIn(screenSize()); }

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return float(SafeDivide(pixels.width, pixels.height));
}

Rect Camera::viewRect() const { return ViewRectFor(pixelRect()); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect p = pixelRect();
  return {float(SafeDivide(double(s.x) - p.x, p.width)), float(SafeDivide(double(s.y) - p.y, p.height)), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect p = pixelRect();
  return {float(p.x + double(v.x) * p.width), float(p.y + double(v.y) * p.height), v.z};
}

// Measured from the view's centre, so the centre itself comes out exact.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Vector3 centre = transform().position();
  const double halfHeight = orthographicSize, halfWidth = double(orthographicSize) * aspect();
  return {float(centre.x + (double(v.x) - 0.5) * 2 * halfWidth), float(centre.y + (double(v.y) - 0.5) * 2 * halfHeight),
          float(double(centre.z) + v.z)};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  const Vector3 centre = transform().position();
  const double halfHeight = orthographicSize, halfWidth = double(orthographicSize) * aspect();
  return {float(SafeDivide(double(w.x) - centre.x, 2 * halfWidth) + 0.5),
          float(SafeDivide(double(w.y) - centre.y, 2 * halfHeight) + 0.5), float(double(w.z) - centre.z)};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

void Camera::Render() {
  if (targetTexture) Render(*targetTexture);
}

void Camera::Render(Bitmap& target) { Render(target, false); }

// The view is drawn tile by tile, each tile with the sprites that touch it
// in drawing order, so the pixels being blended stay in the processor's
// cache; every pixel still sees the same sprites in the same order.
std::optional<Camera::Framing> Camera::FramingOn(const Bitmap& target) const {
  Framing f;
  f.pixels = PixelRectIn({float(target.width()), float(target.height())});
  f.view = ViewRectFor(f.pixels);
  if (target.empty() || !(f.pixels.width > 0) || !(f.pixels.height > 0)) return std::nullopt;
  f.area = AreaOf(f.pixels, target.width(), target.height());
  if (f.area.empty()) return std::nullopt;
  return f;
}

bool Camera::StepAnimations(Bitmap& target, const Framing& f, bool rowsAlone) {
  WorkerPool* pool = engine_ ? &WorkerPool::Of(*engine_) : nullptr;
  return StepsAnimationsAlone(f.area, target, f.view, f.pixels) &&
         DrawAnimationSteps(target, f.area, f.view, f.pixels, pool, rowsAlone);
}

void Camera::Render(Bitmap& target, bool shown, bool onlyTheClockMoved) {
  const std::optional<Framing> framing = FramingOn(target);
  if (!framing) return;
  const auto& [pixels, view, area] = *framing;
  if (shown) {
    steppedAnimationsAlone_ = onlyTheClockMoved && StepAnimations(target, *framing, false);
    if (steppedAnimationsAlone_) return;
  }
  WorkerPool* pool = engine_ ? &WorkerPool::Of(*engine_) : nullptr;
  const bool moving = MovesFromWhatItShowed(view, pixels, shown);
  // The first frame shown after a move, the costliest, keeps nothing for
  // the frames after it: the second one, the view still standing, does.
  const bool settled = !moving && (!shown || stillShownBefore_);
  if (shown) stillShownBefore_ = !moving;
  KeepLooksIfTheyHold(view, pixels, moving);
  TakeClearInto(frame_);
  Collect(view, pixels, frame_, &pictures_, nullptr, moving, settled);
  if (shown && settled && frame_.clears && frame_.stampsFixed_) return DrawFromKept(target, area, pool);
  if (shown) {
    kept_.valid = false;
    pixelsDrawnAnew_ = PixelsOf(area);
  }
  keptLaidOut_ = false;
  frame_.Draw(target, area, pool);
}

// Nothing but the clock has moved since the kept frame was drawn and shown,
// for this view, with these looks; its animations are all drawn by looks.
bool Camera::StepsAnimationsAlone(const Rasterizer::PixelBox& area, const Bitmap& target, const Rect& view,
                                  const Rect& pixels) const {
  return engine_ && kept_.valid && keptLaidOut_ && kept_.animationsStepAlone &&
         kept_.frameCount == engine_->time.frameCount && hasShown_ && stillShownBefore_ && view == shownView_ &&
         pixels == shownPixels_ && kept_.area == area && kept_.picture.width() == target.width() &&
         kept_.picture.height() == target.height() && kept_.looksGeneration == stillLooks_.generation() &&
         kept_.clearColor == backgroundColor;
}

// Each animated draw whose frame changed takes the look of its new frame in
// the same place; only their blocks are drawn anew. Every frame is placed
// before anything changes, so a frame that would not take its draw's place
// leaves the kept frame as it was.
bool Camera::DrawAnimationSteps(Bitmap& target, const Rasterizer::PixelBox& area, const Rect& view,
                                const Rect& pixels, WorkerPool* pool, bool rowsAlone) {
  Rasterizer::Looks& looks = stillLooks_;
  const double now = engine_->time.time;
  const ViewScale scale = ScaleOf(view, pixels);
  steps_.clear();
  lookAfter_.clear();
  bool fits = true;
  looks.DeferMaking(true);
  for (AnimatedDraw& animated : kept_.animated) {
    const Sprite* frame = animated.frames.At(now).get();
    if (frame == animated.shown) continue;
    const int lookBefore = kept_.draws[animated.draw].look;
    if (const auto known = lookAfter_.find({lookBefore, frame}); known != lookAfter_.end()) {
      steps_.push_back({&animated, frame, known->second});
      continue;
    }
    if (!frame || !frame->texture || !frame->texture->pixelsFixed) {
      fits = false;
      break;
    }
    const SpriteRenderer::Placement placed = animated.renderer->PlacementOf(frame);
    const std::uint64_t sightingsBefore = looks.sightings();
    const auto [look, covered] = looks.Place(frame->texture->image(), frame->rect, ExactPixels(placed.bounds, view, pixels, scale),
                                             animated.renderer->drawColor(), placed.mirroredX, placed.mirroredY);
    if (looks.sightings() != sightingsBefore) pictures_.Remember(frame->texture, frame->rect);
    if (look < 0 || covered != kept_.draws[animated.draw].covered) {
      fits = false;
      break;
    }
    lookAfter_.emplace(std::pair{lookBefore, frame}, look);
    steps_.push_back({&animated, frame, look});
  }
  looks.DeferMaking(false);
  if (!fits) return false;
  looks.MakeDeferred(pool);
  TakeBackKept();
  changed_.clear();
  bool sameCover = true;
  for (const Step& step : steps_) {
    DrawItem& item = frame_.drawList_[step.animated->draw];
    const bool opaque = looks.Use(step.look);
    sameCover = sameCover && opaque == item.opaque;
    item.look = step.look;
    item.opaque = opaque;
    step.animated->shown = step.shown;
    if (const Rasterizer::PixelBox box = InArea(item.covered, area); !box.empty()) changed_.push_back(box);
  }
  // With every draw as opaque as before, what hides what stays: the laid
  // out draws only take their new looks.
  if (sameCover) {
    for (const Step& step : steps_) {
      DrawItem& sorted = frame_.sorted_[frame_.sortedAt_[step.animated->draw]];
      sorted.look = step.look;
      sorted.opaque = frame_.drawList_[step.animated->draw].opaque;
    }
  } else {
    frame_.LayOut(area);
  }
  pixelsDrawnAnew_ = changed_.empty() ? 0 : frame_.RedrawBlocks(kept_.picture, area, changed_, pool);
  stepBounds_ = {};
  for (const Rasterizer::PixelBox& box : changed_) stepBounds_ = Bounds(stepBounds_, box);
  if (!rowsAlone)
    CopyArea(kept_.picture, target, area);
  else if (!stepBounds_.empty())
    CopyArea(kept_.picture, target, {area.x0, stepBounds_.y0, area.x1, stepBounds_.y1});
  Keep(area);
  return true;
}

void Camera::TakeBackKept() {
  frame_.drawList_.swap(kept_.draws);
  frame_.stamps_.swap(kept_.stamps);
  frame_.stampPictures_.swap(kept_.stampPictures);
  frame_.animated_.swap(kept_.animated);
  frame_.animationsStepAlone_ = kept_.animationsStepAlone;
  frame_.stampsFixed_ = true;
  frame_.looks_ = &stillLooks_;
}

// What a still view draws differs from the frame before only where its
// draws differ: the rest of the frame is that one's.
void Camera::DrawFromKept(Bitmap& target, const Rasterizer::PixelBox& area, WorkerPool* pool) {
  frame_.MakeLooks(pool);
  changed_.clear();
  const bool compares = ComparesWithKept(area, target, changed_);
  if (!compares && (kept_.picture.width() != target.width() || kept_.picture.height() != target.height()))
    kept_.picture = Bitmap(target.width(), target.height());
  pixelsDrawnAnew_ = 0;
  if (!compares || !changed_.empty()) {
    frame_.LayOut(area);
    keptLaidOut_ = true;
    if (compares) {
      pixelsDrawnAnew_ = frame_.RedrawBlocks(kept_.picture, area, changed_, pool);
    } else {
      frame_.DrawTiles(kept_.picture, area, pool);
      pixelsDrawnAnew_ = PixelsOf(area);
    }
  }
  CopyArea(kept_.picture, target, area);
  Keep(area);
}

// The draws are compared one for one in the hierarchy's order, so their
// number must be the same. A pixel outside every draw that changed (in its
// place, sorting order, look or stamp) sees the same draws in the same
// order as before, so the blocks to draw anew are those under the changed
// draws, where they were and where they are. A look's number means the
// same pixels while the looks are not cleared, and a stamp is compared
// whole, its picture being one that keeps its pixels.
bool Camera::ComparesWithKept(const Rasterizer::PixelBox& area, const Bitmap& target,
                              std::vector<Rasterizer::PixelBox>& changed) const {
  if (!kept_.valid || kept_.area != area || kept_.picture.width() != target.width() ||
      kept_.picture.height() != target.height() || !(kept_.clearColor == frame_.clearColor) ||
      kept_.looksGeneration != stillLooks_.generation())
    return false;
  const std::vector<DrawItem>& now = frame_.drawList_;
  const std::vector<DrawItem>& then = kept_.draws;
  if (now.size() != then.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const DrawItem& a = now[i];
    const DrawItem& b = then[i];
    const bool same = a.covered == b.covered && a.order == b.order && a.opaque == b.opaque && a.look == b.look &&
                      (a.look != Rasterizer::Looks::kNone || frame_.stamps_[a.stamp] == kept_.stamps[b.stamp]);
    if (same) continue;
    for (const Rasterizer::PixelBox& was : {a.covered, b.covered})
      if (const Rasterizer::PixelBox box = InArea(was, area); !box.empty()) changed.push_back(box);
  }
  return true;
}

// The frame's lists are made anew by the next Collect, so they are swapped,
// not copied: each keeps its room for the frame after.
void Camera::Keep(const Rasterizer::PixelBox& area) {
  kept_.draws.swap(frame_.drawList_);
  kept_.stamps.swap(frame_.stamps_);
  kept_.stampPictures.swap(frame_.stampPictures_);
  kept_.animated.swap(frame_.animated_);
  kept_.animationsStepAlone = frame_.animationsStepAlone_;
  kept_.frameCount = engine_ ? engine_->time.frameCount : -1;
  kept_.area = area;
  kept_.clearColor = frame_.clearColor;
  kept_.looksGeneration = stillLooks_.generation();
  kept_.valid = true;
}

// The snapshot's looks start afresh: they draw the pixels the camera's own
// would, and leave the camera's own to its frames.
Camera::Snapshot Camera::TakeSnapshot(int width, int height) {
  Snapshot snapshot;
  snapshot.width_ = width;
  snapshot.height_ = height;
  const Rect pixels = PixelRectIn({float(width), float(height)});
  if (width <= 0 || height <= 0 || !(pixels.width > 0) || !(pixels.height > 0)) return snapshot;
  snapshot.area_ = AreaOf(pixels, width, height);
  if (snapshot.area_.empty()) return snapshot;
  TakeClearInto(*snapshot.frame_);
  Collect(ViewRectFor(pixels), pixels, *snapshot.frame_, nullptr, &snapshot.pictures_, false, false);
  return snapshot;
}

void Camera::TakeClearInto(Frame& frame) const {
  frame.clears = clearFlags == CameraClearFlags::SolidColor;
  frame.clearColor = backgroundColor;
}

void Camera::Snapshot::Draw(Bitmap& target, WorkerPool* pool) {
  if (!area_.empty() && target.width() == width_ && target.height() == height_) frame_->Draw(target, area_, pool);
}

void Camera::Frame::Draw(Bitmap& target, const Rasterizer::PixelBox& area, WorkerPool* pool) {
  MakeLooks(pool);
  LayOut(area);
  DrawTiles(target, area, pool);
}

void Camera::Frame::LayOut(const Rasterizer::PixelBox& area) {
  SortDrawList();
  sortedAt_.resize(sorted_.size());
  for (std::uint32_t k = 0; k < sorted_.size(); ++k) sortedAt_[sorted_[k].sequence] = k;
  HideCovered(area);
  BinIntoTiles(area);
}

// The looks of the frame's new draws are made together, side by side; only
// then is it known which of them hide what lies under them.
void Camera::Frame::MakeLooks(WorkerPool* pool) {
  looks_->MakeDeferred(pool);
  looks_->StartFrame();
  for (DrawItem& item : drawList_)
    if (item.look != Rasterizer::Looks::kNone) item.opaque = looks_->Use(item.look);
}

// Only frames that are shown one after the other move: a picture drawn on
// its own (an export, a test's frame) is always drawn exactly. A moving
// frame asks for the next, which shows the view standing still.
bool Camera::MovesFromWhatItShowed(const Rect& view, const Rect& pixels, bool shown) {
  if (!shown) return false;
  const bool moving = hasShown_ && (view != shownView_ || pixels != shownPixels_);
  shownView_ = view;
  shownPixels_ = pixels;
  hasShown_ = true;
  if (moving && engine_) engine_->RequestFrame();
  return moving;
}

// The looks hold while the pictures they were made from are as they were,
// so an unchanged view draws without working them out again. The looks of a
// still view start over when it changes (the old ones would mostly go
// unused); those of a moving view, whole pixels each way, hold whatever it
// shows. Either starts over once it fills up with looks the last frame did
// not draw, never for a view that alone fills half of it: starting over
// would only make those looks again, frame after frame.
void Camera::KeepLooksIfTheyHold(const Rect& view, const Rect& pixels, bool moving) {
  if (!pictures_.Unchanged()) {
    stillLooks_.Clear();
    movingLooks_.Clear();
    pictures_.Clear();
  }
  Rasterizer::Looks& looks = moving ? movingLooks_ : stillLooks_;
  frame_.looks_ = &looks;
  if (!looks.Roomy() && !looks.LastFrameTookHalfTheRoom()) looks.Clear();
  if (moving || (view == keptView_ && pixels == keptPixels_)) return;
  stillLooks_.Clear();
  keptView_ = view;
  keptPixels_ = pixels;
}

namespace {

// Calls `visit` with the index of each tile of `area` (`tilesAcross` a row)
// that `box`, inside the area, reaches.
template <class Visit>
void ForEachTileOf(const Rasterizer::PixelBox& box, const Rasterizer::PixelBox& area, int tilesAcross, Visit&& visit) {
  for (int ty = (box.y0 - area.y0) / kTileSize; ty <= (box.y1 - 1 - area.y0) / kTileSize; ++ty)
    for (int tx = (box.x0 - area.x0) / kTileSize; tx <= (box.x1 - 1 - area.x0) / kTileSize; ++tx)
      visit(std::size_t(ty) * std::size_t(tilesAcross) + std::size_t(tx));
}

// Calls `row` with each row of 16 x 16 blocks of `tile` that `box`, inside
// the tile, reaches, and the bits of the blocks it reaches there.
template <class Row>
void ForEachBlockRow(const Rasterizer::PixelBox& tile, const Rasterizer::PixelBox& box, Row&& row) {
  constexpr int kBlock = TileCover::kBlock;
  const int bx0 = (box.x0 - tile.x0) / kBlock, bx1 = (box.x1 - 1 - tile.x0) / kBlock;
  const unsigned bits = ((1u << (bx1 + 1)) - 1) & ~((1u << bx0) - 1);
  for (int by = (box.y0 - tile.y0) / kBlock; by <= (box.y1 - 1 - tile.y0) / kBlock; ++by) row(std::size_t(by), bits);
}

}  // namespace

Rasterizer::PixelBox Camera::Frame::TileBox(std::size_t t, const Rasterizer::PixelBox& area) const {
  const int x0 = area.x0 + int(t % tilesAcross_) * kTileSize, y0 = area.y0 + int(t / tilesAcross_) * kTileSize;
  return {x0, y0, std::min(x0 + kTileSize, area.x1), std::min(y0 + kTileSize, area.y1)};
}

void Camera::Frame::BinIntoTiles(const Rasterizer::PixelBox& area) {
  tilesAcross_ = (area.x1 - area.x0 + kTileSize - 1) / kTileSize;
  const int tilesUp = (area.y1 - area.y0 + kTileSize - 1) / kTileSize;
  tiles_.resize(std::size_t(tilesAcross_) * tilesUp);
  for (auto& tile : tiles_) tile.clear();
  bigEnd_.assign(tiles_.size(), 0);
  if (covers_.size() < tiles_.size()) covers_.resize(tiles_.size());
  for (std::uint32_t i = 0; i < sorted_.size(); ++i) {
    if (sorted_[i].hidden) continue;
    const Rasterizer::PixelBox p = InArea(sorted_[i].covered, area);
    if (p.empty()) continue;
    const bool stamp = sorted_[i].look == Rasterizer::Looks::kNone;
    ForEachTileOf(p, area, tilesAcross_, [&](std::size_t t) {
      tiles_[t].push_back(i);
      if (stamp && IsBig(sorted_[i], TileBox(t, area))) bigEnd_[t] = tiles_[t].size();
    });
  }
}

// Tiles share no pixels, so they are drawn side by side, each with a cover
// of its own.
void Camera::Frame::DrawTiles(Bitmap& target, const Rasterizer::PixelBox& area, WorkerPool* pool) {
  auto drawTile = [&](int index) { DrawTile(target, std::size_t(index), area); };
  if (pool)
    pool->ForEach(int(tiles_.size()), drawTile);
  else
    for (int t = 0; t < int(tiles_.size()); ++t) drawTile(t);
}

// A big draw under the cover is drawn around it, the others as they are,
// each within every part of the tile `parts` gives it.
template <class Parts>
void Camera::Frame::DrawTileWithin(Rasterizer& raster, std::size_t t, const Rasterizer::PixelBox& tile,
                                   Parts&& parts) {
  const std::vector<std::uint32_t>& drawn = tiles_[t];
  TileCover& cover = covers_[t];
  const std::size_t underCover = CoverBigDraws(drawn, bigEnd_[t], tile, cover);
  for (std::size_t n = 0; n < drawn.size(); ++n) {
    const DrawItem& item = sorted_[drawn[n]];
    const bool aroundCover = n < underCover && IsBig(item, tile);
    parts(InArea(item.covered, tile), [&](const Rasterizer::PixelBox& part) {
      if (aroundCover) return DrawAroundCover(raster, stamps_[item.stamp], part, cover);
      raster.SetClipPixels(part);
      DrawOne(raster, item);
    });
  }
}

void Camera::Frame::DrawTile(Bitmap& target, std::size_t t, const Rasterizer::PixelBox& area) {
  DrawTilePart(target, t, area, TileBox(t, area));
}

void Camera::Frame::DrawTilePart(Bitmap& target, std::size_t t, const Rasterizer::PixelBox& area,
                                 const Rasterizer::PixelBox& part) {
  Rasterizer raster(target);
  raster.SetClipPixels(part);
  if (clears && !FirstDrawFillsTile(tiles_[t], part)) raster.Clear(clearColor);
  DrawTileWithin(raster, t, TileBox(t, area), [&](const Rasterizer::PixelBox& reach, auto&& draw) {
    if (!InArea(reach, part).empty()) draw(part);
  });
}

void Camera::Frame::DrawOne(Rasterizer& raster, const DrawItem& item) const {
  if (item.look != Rasterizer::Looks::kNone)
    raster.Draw(*looks_, item.look, item.covered.x0, item.covered.y0);
  else
    raster.Draw(stamps_[item.stamp]);
}

// Each block touched is cleared and drawn with every draw of its tile that
// reaches it, in drawing order, cut to the block (a big draw also leaving
// out what the opaque draws after it cover, as in a whole tile): the pixels
// of drawing the whole tile, there.
std::size_t Camera::Frame::RedrawBlocks(Bitmap& target, const Rasterizer::PixelBox& area,
                                        const std::vector<Rasterizer::PixelBox>& changed, WorkerPool* pool) {
  constexpr int kBlock = TileCover::kBlock;
  changedBlocks_.assign(tiles_.size(), {});
  for (const Rasterizer::PixelBox& box : changed)
    ForEachTileOf(box, area, tilesAcross_, [&](std::size_t t) {
      const Rasterizer::PixelBox tile = TileBox(t, area);
      ForEachBlockRow(tile, InArea(box, tile), [&](std::size_t by, unsigned bits) { changedBlocks_[t][by] |= bits; });
    });
  // Calls `run` with each run of changed blocks, row by row, among those
  // `reach` touches, cut to the tile.
  auto forEachRun = [this](std::size_t t, const Rasterizer::PixelBox& tile, const Rasterizer::PixelBox& reach,
                           auto&& run) {
    ForEachBlockRow(tile, reach, [&](std::size_t by, unsigned among) {
      for (unsigned bits = changedBlocks_[t][by] & among; bits != 0;) {
        const int first = std::countr_zero(bits), end = first + std::countr_one(bits >> first);
        bits &= ~((1u << end) - 1);
        const int y0 = tile.y0 + int(by) * kBlock;
        run(InArea({tile.x0 + first * kBlock, y0, tile.x0 + end * kBlock, y0 + kBlock}, tile));
      }
    });
  };
  // A tile with half the pixels of the box around its changes or more to
  // draw anew has that box drawn whole: its draws cut to many runs would
  // cost more.
  tileRedraws_.assign(tiles_.size(), 0);
  redrawBounds_.assign(tiles_.size(), {});
  std::size_t pixels = 0;
  for (std::size_t t = 0; t < tiles_.size(); ++t) {
    const Rasterizer::PixelBox tile = TileBox(t, area);
    Rasterizer::PixelBox& bounds = redrawBounds_[t];
    forEachRun(t, tile, tile, [&](const Rasterizer::PixelBox& run) {
      tileRedraws_[t] += PixelsOf(run);
      bounds = Bounds(bounds, run);
    });
    if (2 * tileRedraws_[t] >= PixelsOf(bounds)) tileRedraws_[t] = PixelsOf(bounds);
    pixels += tileRedraws_[t];
  }
  auto redrawTile = [&](int index) {
    const std::size_t t = std::size_t(index);
    const Rasterizer::PixelBox tile = TileBox(t, area);
    if (tileRedraws_[t] == 0) return;
    if (tileRedraws_[t] == PixelsOf(redrawBounds_[t])) return DrawTilePart(target, t, area, redrawBounds_[t]);
    Rasterizer raster(target);
    forEachRun(t, tile, tile, [&](const Rasterizer::PixelBox& run) {
      raster.SetClipPixels(run);
      raster.Clear(clearColor);
    });
    DrawTileWithin(raster, t, tile,
                   [&](const Rasterizer::PixelBox& reach, auto&& draw) { forEachRun(t, tile, reach, draw); });
  };
  if (pool)
    pool->ForEach(int(tiles_.size()), redrawTile);
  else
    for (int t = 0; t < int(tiles_.size()); ++t) redrawTile(t);
  return pixels;
}

// An opaque first draw over the whole of `tile` or a part of it (a world
// background's sky) replaces every pixel the clear would set.
bool Camera::Frame::FirstDrawFillsTile(const std::vector<std::uint32_t>& drawn, const Rasterizer::PixelBox& tile) const {
  if (drawn.empty()) return false;
  const DrawItem& first = sorted_[drawn.front()];
  return first.opaque && InArea(first.covered, tile) == tile;
}

// A stamp over a quarter of the tile or more: worth drawing around what
// covers it.
bool Camera::Frame::IsBig(const DrawItem& item, const Rasterizer::PixelBox& tile) {
  if (item.look != Rasterizer::Looks::kNone) return false;
  const Rasterizer::PixelBox p = InArea(item.covered, tile);
  return !p.empty() && (p.x1 - p.x0) * (p.y1 - p.y0) * 4 >= kTileSize * kTileSize;
}

// The opaque draws after the last big one of the tile (the first `bigEnd`
// draws hold the big ones), in `cover`; `bigEnd` again.
std::size_t Camera::Frame::CoverBigDraws(const std::vector<std::uint32_t>& drawn, std::size_t bigEnd,
                                  const Rasterizer::PixelBox& tile, TileCover& cover) const {
  if (bigEnd == 0) return 0;
  cover.Clear(tile.x0, tile.y0);
  for (std::size_t n = bigEnd; n < drawn.size(); ++n)
    if (const DrawItem& item = sorted_[drawn[n]]; item.opaque) cover.Add(InArea(item.covered, tile));
  return bigEnd;
}

void Camera::Frame::DrawAroundCover(Rasterizer& raster, const Rasterizer::Stamp& stamp,
                                    const Rasterizer::PixelBox& within, const TileCover& cover) {
  cover.ForEachUncovered(InArea(stamp.covered, within), [&](const Rasterizer::PixelBox& part) {
    raster.SetClipPixels(part);
    raster.Draw(stamp);
  });
  raster.SetClipPixels(within);
}

namespace {

// Depth first over the active objects, as the hierarchy orders them.
template <class Visit>
void ForEachActiveRenderer(const GameObject& object, Visit& visit, WalkAhead& ahead) {
  ahead.Met(&object, object.soleSpriteRenderer());
  if (!object.activeSelf() || object.destroyPending()) return;
  auto drawable = [](const Component& c) { return c.enabled() && !c.destroyPending(); };
  if (const SpriteRenderer* sole = object.soleSpriteRenderer()) {
    if (drawable(*sole)) visit(*sole);
  } else if (object.hasSpriteRenderers()) {
    for (const auto& c : object.components())
      if (typeid(*c) == typeid(SpriteRenderer) && drawable(*c)) visit(static_cast<const SpriteRenderer&>(*c));
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) ForEachActiveRenderer(t.GetChild(i)->gameObject(), visit, ahead);
}

}  // namespace

namespace {

// The whole pixels a draw covers, as a rectangle.
Rect WholePixels(const Rect& dst) {
  const Rasterizer::PixelBox box = Rasterizer::Covered(dst);
  return {float(box.x0), float(box.y0), float(box.x1 - box.x0), float(box.y1 - box.y0)};
}

}  // namespace

// The still view's renderers are met in the same order walk after walk, and
// most show what they showed: what they were placed with is compared, in
// the order met, before the looks are asked.
void Camera::PlacedBefore::StartWalk(const Rasterizer::Looks& looks) {
  if (looks_ != &looks || generation_ != looks.generation()) entries_.clear();
  looks_ = &looks;
  generation_ = looks.generation();
  met_ = 0;
}

Rasterizer::Looks::Placed Camera::PlaceAgain(Rasterizer::Looks& looks, PlacedBefore::Entry now) {
  std::vector<PlacedBefore::Entry>& entries = placedBefore_.entries_;
  const std::size_t n = placedBefore_.met_++;
  if (n < entries.size() && entries[n].SameDraw(now)) return entries[n].placed;
  now.placed = looks.Place(*now.image, now.src, now.dst, now.tint, now.mirroredX, now.mirroredY);
  // Only a look stands for as long as the looks do; a draw without one may
  // get one when seen again.
  if (now.placed.look < 0) now.renderer = nullptr;
  if (n < entries.size())
    entries[n] = now;
  else
    entries.push_back(now);
  return now.placed;
}

void Camera::Collect(const Rect& view, const Rect& pixels, Frame& frame, PicturesSeen* watch,
                     std::vector<TexturePtr>* held, bool moving, bool placeAgain) {
  frame.drawList_.clear();
  frame.stamps_.clear();
  frame.stampPictures_.clear();
  frame.stampsFixed_ = true;
  frame.animated_.clear();
  frame.animationsStepAlone_ = true;
  if (!(view.width > 0 && view.height > 0)) return;
  Rasterizer::Looks& looks = *frame.looks_;
  if (placeAgain) placedBefore_.StartWalk(looks);
  const double now = Engine::Current().time.time;
  const ViewScale scale = ScaleOf(view, pixels);
  auto visit = [&](const SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.shownSprite(now).get();
    if (!sprite || !sprite->texture) return;
    if (!LayerMask{cullingMask}.Contains(renderer.gameObject().layer())) return;
    if (!(renderer.renderingLayerMask & renderingLayerMask)) return;
    // An animation whose frames differ in place may step into view.
    if (renderer.animates() && !renderer.animationKeepsItsPlace()) frame.animationsStepAlone_ = false;
    const SpriteRenderer::Placement placed = renderer.PlacementOf(sprite);
    if (!Overlaps(placed.bounds, view)) return;
    const Rect exact = ExactPixels(placed.bounds, view, pixels, scale);
    const Rect dst = moving ? WholePixels(exact) : exact;
    const Bitmap& image = sprite->texture->image();
    const Color tint = renderer.drawColor();
    // The looks came to rely on the sprite's picture: it is watched from now on.
    auto rememberIfSeen = [&, sightingsBefore = looks.sightings()] {
      if (watch && looks.sightings() != sightingsBefore) watch->Remember(sprite->texture, sprite->rect);
    };
    const auto [look, covered] =
        placeAgain
            ? PlaceAgain(looks, {&renderer, &image, sprite->rect, dst, tint, placed.mirroredX, placed.mirroredY, {}})
            : looks.Place(image, sprite->rect, dst, tint, placed.mirroredX, placed.mirroredY);
    if (placeAgain && renderer.animates()) {
      if (look >= 0)
        frame.animated_.push_back({std::uint32_t(frame.drawList_.size()), &renderer, renderer.animation(), sprite});
      else
        frame.animationsStepAlone_ = false;
    }
    if (look == Rasterizer::Looks::kEmpty) return rememberIfSeen();
    const auto stamp = std::uint32_t(frame.stamps_.size());
    bool opaque;
    if (look == Rasterizer::Looks::kNone) {
      const Rasterizer::Stamp drawn =
          Rasterizer::Prepare(image, sprite->rect, dst, tint, placed.mirroredX, placed.mirroredY);
      if (drawn.empty()) return rememberIfSeen();
      frame.stamps_.push_back(drawn);
      opaque = looks.Opaque(drawn);
      frame.stampsFixed_ = frame.stampsFixed_ && sprite->texture->pixelsFixed;
      if (frame.stampPictures_.empty() || frame.stampPictures_.back() != sprite->texture)
        frame.stampPictures_.push_back(sprite->texture);
    } else {
      opaque = false;  // known once the look is made (MakeLooks)
    }
    frame.drawList_.push_back(
        {covered, renderer.sortingOrder, std::uint32_t(frame.drawList_.size()), look, stamp, opaque, false});
    if (held && (held->empty() || held->back() != sprite->texture)) held->push_back(sprite->texture);
    rememberIfSeen();
  };
  looks.DeferMaking(true);
  auto& scenes = Engine::Current().scenes;
  walkAhead_.Start();
  for (const auto& root : scenes.GetActiveScene().roots()) ForEachActiveRenderer(*root, visit, walkAhead_);
  for (const auto& root : scenes.persistentScene().roots()) ForEachActiveRenderer(*root, visit, walkAhead_);
  looks.DeferMaking(false);
}

// A draw whose pixels in the view a later opaque draw covers exactly (a
// world's background under its block) is left out: the later one would
// replace every pixel it drew.
void Camera::Frame::HideCovered(const Rasterizer::PixelBox& area) {
  covering_.Clear();
  for (std::size_t k = sorted_.size(); k-- > 0;) {
    DrawItem& item = sorted_[k];
    const Rasterizer::PixelBox box = InArea(item.covered, area);
    const std::uint32_t hash = IdIndex::Hash({std::uint32_t(box.x0), std::uint32_t(box.y0), std::uint32_t(box.x1),
                                              std::uint32_t(box.y1)});
    item.hidden = covering_.Find(hash, [&](int id) { return InArea(sorted_[std::size_t(id)].covered, area) == box; }) !=
                  IdIndex::kNone;
    if (!item.hidden && item.opaque) covering_.Add(hash, int(k));
  }
}

// Stable by hierarchy order, which is the order of collection.
void Camera::Frame::SortDrawList() {
  sorted_.resize(drawList_.size());
  if (drawList_.empty()) return;
  auto [lo, hi] = std::minmax_element(drawList_.begin(), drawList_.end(),
                                      [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
  const long long low = lo->order, span = (long long)hi->order - low + 1;
  if (span > kCountingSortSpan) {
    std::copy(drawList_.begin(), drawList_.end(), sorted_.begin());
    std::sort(sorted_.begin(), sorted_.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    return;
  }
  orderCounts_.assign(std::size_t(span) + 1, 0);
  for (const DrawItem& item : drawList_) ++orderCounts_[std::size_t(item.order - low) + 1];
  for (std::size_t i = 1; i < orderCounts_.size(); ++i) orderCounts_[i] += orderCounts_[i - 1];
  for (const DrawItem& item : drawList_) sorted_[orderCounts_[std::size_t(item.order - low)]++] = item;
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* registry = Engine::Current().GetService<CameraRegistry>();
  if (!registry) return nullptr;
  Camera* first = nullptr;
  for (Camera* camera : registry->cameras()) {
    if (!Shows(*camera)) continue;
    if (camera->gameObject().name() == "Main Camera") return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  out.clear();
  if (!Engine::HasCurrent()) return;
  if (auto* registry = Engine::Current().GetService<CameraRegistry>())
    for (Camera* camera : registry->cameras())
      if (Shows(*camera)) out.push_back(camera);
}

// Whether drawing the camera sets every pixel of `screen`, whatever it held.
bool Camera::SetsWholeScreen(const Bitmap& screen) const {
  const Rect pixels = PixelRectIn({float(screen.width()), float(screen.height())});
  return clearFlags == CameraClearFlags::SolidColor &&
         AreaOf(pixels, screen.width(), screen.height()) == Rasterizer::PixelBox{0, 0, screen.width(), screen.height()};
}

Rasterizer::PixelBox Camera::RenderAllCameras(Bitmap& screen, std::optional<Rgba8> backdrop, bool onlyTheClockMoved) {
  const Rasterizer::PixelBox whole{0, 0, screen.width(), screen.height()};
  auto* registry = Engine::HasCurrent() ? Engine::Current().GetService<CameraRegistry>() : nullptr;
  if (!registry) {
    if (backdrop) screen.Fill(*backdrop);
    return whole;
  }
  std::vector<Camera*>& cameras = registry->scratch();
  GetAllCameras(cameras);
  SortByDepth(cameras);
  if (backdrop) {
    const auto first = std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; });
    if (first == cameras.end() || !(*first)->SetsWholeScreen(screen)) screen.Fill(*backdrop);
  }
  // A picture drawn off the screen may show on it anywhere.
  bool steppedAlone = onlyTheClockMoved;
  Rasterizer::PixelBox changed;
  for (Camera* camera : cameras) {
    if (camera->targetTexture) {
      camera->Render(*camera->targetTexture, false);
      steppedAlone = false;
    } else {
      camera->Render(screen, true, onlyTheClockMoved);
      steppedAlone = steppedAlone && camera->steppedAnimationsAlone_;
      changed = Bounds(changed, camera->stepBounds_);
    }
  }
  return steppedAlone ? changed : whole;
}

std::optional<Rasterizer::PixelBox> Camera::StepAnimationsOnScreen(Bitmap& screen) {
  auto* registry = Engine::HasCurrent() ? Engine::Current().GetService<CameraRegistry>() : nullptr;
  if (!registry) return std::nullopt;
  std::vector<Camera*>& cameras = registry->scratch();
  GetAllCameras(cameras);
  if (cameras.size() != 1 || cameras.front()->targetTexture || !cameras.front()->SetsWholeScreen(screen))
    return std::nullopt;
  Camera& camera = *cameras.front();
  const std::optional<Framing> framing = camera.FramingOn(screen);
  if (!framing || !camera.StepAnimations(screen, *framing, true)) return std::nullopt;
  camera.steppedAnimationsAlone_ = true;
  const Rasterizer::PixelBox& changed = camera.stepBounds_;
  if (changed.empty()) return Rasterizer::PixelBox{};
  return Rasterizer::PixelBox{0, changed.y0, screen.width(), changed.y1};
}

}  // namespace platform
