#pragma once
// An orthographic camera looking down the z axis from its object's position.
// orthographicSize is half the view's height in world units; the width
// follows the aspect ratio of the pixels it draws to. The transform's scale
// does not change the view, and sprites are drawn whatever their z.
//
// Cameras are made with AddComponent while an engine is current.
//
// Three coordinate spaces, all with the origin at the lower left:
// - screen: pixels of the window (Engine::Current().screen), or of
//   targetTexture when the camera has one;
// - viewport: 0..1 across the camera's own rectangle of that screen;
// - world: units of the scene.
// A point's z is its distance in front of the camera in screen and viewport
// space, and its world z in world space.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/base/math.h"
#include "platform/render/pictures_seen.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_cover.h"
#include "platform/render/walk_ahead.h"

namespace platform {

class Engine;
class SpriteRenderer;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera final : public Component {
 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  float orthographicSize = 5;
  Rect rect{0, 0, 1, 1};  // viewport, normalized
  Color backgroundColor = Color::Rgb(49, 77, 121);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;
  int cullingMask = LayerMask::kEverything;
  // Renderers whose rendering layers miss these are not drawn.
  std::uint32_t renderingLayerMask = ~std::uint32_t{0};
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Off-screen target: when set, Render() draws into it and the screen
  // space of the conversions is its pixels. Not owned.
  Bitmap* targetTexture = nullptr;

  // The camera's rectangle in screen pixels, cut to the screen.
  Rect pixelRect() const;
  float aspect() const;
  // World rectangle that the view shows.
  Rect viewRect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  // Draws the loaded scenes' active sprite renderers on culled-in layers
  // into the camera's part of `target` (targetTexture, when called without
  // one; nothing happens without either).
  void Render(Bitmap& target);
  void Render();

  // A render in two halves, for a big picture drawn while frames go on:
  // TakeSnapshot reads the scene (so it runs where the scene lives) and
  // keeps what Render would draw now into a target of that size; the
  // snapshot draws it later, on any one thread, with the same pixels.
  class Snapshot;
  Snapshot TakeSnapshot(int width, int height);

  // The first enabled camera on an active object named "Main Camera", else
  // the first enabled camera; nullptr when there is none.
  static Camera* main();
  // Every enabled camera of the loaded scenes, by depth (then in creation
  // order): those with a targetTexture into it, the others into `screen`.
  // These frames are shown one after the other: while a camera's view moves
  // (it differs from the one it showed last), its sprites are drawn at the
  // whole pixels they cover, which lets the looks of one frame serve the
  // next; the frame after, the view standing still, is drawn exactly and
  // asked for. A still view keeps the last frame it showed and draws anew
  // only the 16 x 16 blocks where the sprites drawn differ from those of
  // that frame (an animation's step), or none (the frame that checks that
  // the picture stands still), with the pixels of drawing it all.
  // With a `backdrop`, `screen` shows it where no camera draws, as if
  // filled with it first: a fill the first camera would replace whole (it
  // clears all of the screen) is left out.
  //
  // `onlyTheClockMoved` tells that the scene is as it was when the cameras
  // last drew it, only the clock having moved since (a window woken for a
  // step of its animations, with no frame of the engine run): a still view
  // then redraws the blocks of the animated renderers whose frame changed,
  // found in the list it kept of them, without walking the scene.
  // Returns the pixels of `screen` that may differ from those it showed
  // before: all of it, but for such a step only the bounds of what the
  // steps drew (nothing when none changed in view).
  static Rasterizer::PixelBox RenderAllCameras(Bitmap& screen, std::optional<Rgba8> backdrop = std::nullopt,
                                               bool onlyTheClockMoved = false);
  // Such a step drawn on the picture shown: when `screen` shows the frame
  // last drawn (cameras and the interface over them), one camera draws all
  // of it and its animations step alone, their changes are drawn into it,
  // in whole rows of the screen, which are returned (none when nothing
  // changed in view) for the interface to be drawn over them again.
  // Nothing otherwise, `screen` left as it was.
  static std::optional<Rasterizer::PixelBox> StepAnimationsOnScreen(Bitmap& screen);
  // The enabled cameras of the loaded scenes, in creation order.
  static void GetAllCameras(std::vector<Camera*>& out);
  // What the camera keeps for its view standing still, for tests.
  const Rasterizer::Looks& stillLooks() const { return stillLooks_; }
  // The pixels the last frame it showed drew anew, for tests.
  std::size_t pixelsDrawnAnew() const { return pixelsDrawnAnew_; }
  // Whether that frame was drawn as a step of its animations alone, without
  // a walk over the scene, for tests.
  bool steppedAnimationsAlone() const { return steppedAnimationsAlone_; }

 private:
  // One sprite of the frame: its pixels, drawn by its look or, for a sprite
  // without one, by its stamp in stamps_.
  struct DrawItem {
    Rasterizer::PixelBox covered;
    int order;
    std::uint32_t sequence;  // in hierarchy order
    int look;
    std::uint32_t stamp;
    bool opaque;  // draws an opaque pixel on every pixel it covers
    bool hidden;  // under a later opaque draw of the same pixels
  };
  // A draw of an animating renderer, by its place in the draw list, and the
  // frame it drew.
  struct AnimatedDraw {
    std::uint32_t draw;
    const SpriteRenderer* renderer;
    SpriteRenderer::Frames frames;
    const Sprite* shown;
  };
  // What one render draws, from the sprites collected to the tiles: the
  // camera's own, kept from frame to frame with its looks, or a snapshot's.
  struct Frame {
    void Draw(Bitmap& target, const Rasterizer::PixelBox& area, WorkerPool* pool);
    void MakeLooks(WorkerPool* pool);
    // Sorted, what is hidden left out and binned into the tiles of `area`.
    void LayOut(const Rasterizer::PixelBox& area);
    void SortDrawList();
    void HideCovered(const Rasterizer::PixelBox& area);
    void BinIntoTiles(const Rasterizer::PixelBox& area);
    void DrawTiles(Bitmap& target, const Rasterizer::PixelBox& area, WorkerPool* pool);
    bool FirstDrawFillsTile(const std::vector<std::uint32_t>& drawn, const Rasterizer::PixelBox& tile) const;
    static bool IsBig(const DrawItem& item, const Rasterizer::PixelBox& tile);
    std::size_t CoverBigDraws(const std::vector<std::uint32_t>& drawn, std::size_t bigEnd,
                              const Rasterizer::PixelBox& tile, TileCover& cover) const;
    Rasterizer::PixelBox TileBox(std::size_t t, const Rasterizer::PixelBox& area) const;
    // The big `stamp` within `within` (part of a tile) where `cover` leaves
    // pixels uncovered; the clip is `within` again afterwards.
    static void DrawAroundCover(Rasterizer& raster, const Rasterizer::Stamp& stamp, const Rasterizer::PixelBox& within,
                                const TileCover& cover);
    // Draws anew, once laid out, the 16 x 16 blocks of each tile that
    // `changed` (target pixels) touch; the pixels drawn.
    std::size_t RedrawBlocks(Bitmap& target, const Rasterizer::PixelBox& area,
                             const std::vector<Rasterizer::PixelBox>& changed, WorkerPool* pool);
    void DrawOne(Rasterizer& raster, const DrawItem& item) const;
    void DrawTile(Bitmap& target, std::size_t t, const Rasterizer::PixelBox& area);
    // The part `part` of tile t, as drawing the whole tile would leave it.
    void DrawTilePart(Bitmap& target, std::size_t t, const Rasterizer::PixelBox& area, const Rasterizer::PixelBox& part);
    // Tile t's draws, each within the parts of `tile` that `parts(reach,
    // draw)` calls `draw` with, `reach` being the part the draw covers.
    template <class Parts>
    void DrawTileWithin(Rasterizer& raster, std::size_t t, const Rasterizer::PixelBox& tile, Parts&& parts);

    bool clears = true;  // each tile starts as clearColor
    Color clearColor;
    // Reused from frame to frame, so drawing allocates only while it grows.
    std::vector<DrawItem> drawList_;  // in hierarchy order
    std::vector<DrawItem> sorted_;    // in drawing order
    std::vector<Rasterizer::Stamp> stamps_;
    // The looks drawn from: the camera's (still or moving), or these own
    // ones of a snapshot.
    Rasterizer::Looks ownLooks_;
    Rasterizer::Looks* looks_ = &ownLooks_;
    IdIndex covering_;  // opaque draws by the pixels they cover
    std::vector<std::uint32_t> orderCounts_;
    std::vector<std::vector<std::uint32_t>> tiles_;  // indexes into sorted_
    // What covers the big draws of each tile (a world's blocks over its
    // background), which they leave out; one per tile, as tiles are drawn
    // side by side.
    std::vector<TileCover> covers_;
    std::vector<std::size_t> bigEnd_;  // per tile: its draws up to its last big one
    int tilesAcross_ = 0;
    // The pictures of the stamps, held while a frame drawn from them is
    // kept, and whether all keep their pixels.
    std::vector<TexturePtr> stampPictures_;
    bool stampsFixed_ = true;
    // Per tile, the 16 x 16 blocks to draw anew: a bit a block, a word a row.
    std::vector<std::array<std::uint16_t, 16>> changedBlocks_;
    std::vector<std::size_t> tileRedraws_;  // per tile: its pixels to draw anew
    std::vector<Rasterizer::PixelBox> redrawBounds_;  // per tile: around them
    // The still view's animating renderers in view, and whether each has a
    // draw by its look there (one drawn otherwise, or not at all, cannot
    // step alone).
    std::vector<AnimatedDraw> animated_;
    bool animationsStepAlone_ = true;
    // Where each draw of drawList_ stands in sorted_, as last laid out.
    std::vector<std::uint32_t> sortedAt_;
  };
  // What the renderers of the still view's last walk were placed with, and
  // the look and pixels that gave, in the order the walk met them.
  struct PlacedBefore {
    struct Entry {
      const SpriteRenderer* renderer;
      const Bitmap* image;
      Rect src, dst;
      Color tint;
      bool mirroredX, mirroredY;
      Rasterizer::Looks::Placed placed;
      bool SameDraw(const Entry& o) const {
        return renderer && renderer == o.renderer && image == o.image && src == o.src && dst == o.dst &&
               tint == o.tint && mirroredX == o.mirroredX && mirroredY == o.mirroredY;
      }
    };
    // A new walk; what the looks no longer hold is forgotten.
    void StartWalk(const Rasterizer::Looks& looks);
    std::vector<Entry> entries_;
    const Rasterizer::Looks* looks_ = nullptr;
    std::uint64_t generation_ = 0;
    std::size_t met_ = 0;
  };
  // Looks::Place of the draw `now` for the still view, from the last walk
  // when the renderer met at this step is placed as it was.
  Rasterizer::Looks::Placed PlaceAgain(Rasterizer::Looks& looks, PlacedBefore::Entry now);
  // The last frame shown of a still view: its draws in hierarchy order, the
  // stamps they drew, and its pixels, with what decided them.
  struct Kept {
    std::vector<DrawItem> draws;
    std::vector<Rasterizer::Stamp> stamps;
    std::vector<TexturePtr> stampPictures;
    std::vector<AnimatedDraw> animated;
    bool animationsStepAlone = false;
    Bitmap picture;
    Rasterizer::PixelBox area;
    Color clearColor;
    std::uint64_t looksGeneration = 0;
    std::int64_t frameCount = -1;  // the engine's, when kept
    bool valid = false;
  };
  // Whether the kept frame, drawn since the last frame of the engine and
  // laid out in frame_, is one whose animations step alone in this view.
  bool StepsAnimationsAlone(const Rasterizer::PixelBox& area, const Bitmap& target, const Rect& view,
                            const Rect& pixels) const;
  // Draws a step of the kept frame's animations into it and `target` (its
  // whole area, or with `rowsAlone` only the rows the step changed); false,
  // with nothing drawn, when a frame does not take its draw's place.
  bool DrawAnimationSteps(Bitmap& target, const Rasterizer::PixelBox& area, const Rect& view, const Rect& pixels,
                          WorkerPool* pool, bool rowsAlone);
  // The camera's pixels on `target`, the world they show and the whole
  // pixels they cover there; none when it shows nothing there.
  struct Framing {
    Rect pixels, view;
    Rasterizer::PixelBox area;
  };
  std::optional<Framing> FramingOn(const Bitmap& target) const;
  bool StepAnimations(Bitmap& target, const Framing& framing, bool rowsAlone);
  // Takes the kept frame's lists back into frame_, to draw from.
  void TakeBackKept();
  // Draws a still frame shown after another, from the one kept.
  void DrawFromKept(Bitmap& target, const Rasterizer::PixelBox& area, WorkerPool* pool);
  // Whether the kept frame was drawn for this one's view and looks, with the
  // same sprites in the same order; the pixels of the draws that changed then
  // go into `changed`.
  bool ComparesWithKept(const Rasterizer::PixelBox& area, const Bitmap& target,
                        std::vector<Rasterizer::PixelBox>& changed) const;
  // Remembers the frame just drawn as the one kept (its pixels are in kept_.picture).
  void Keep(const Rasterizer::PixelBox& area);
  void Render(Bitmap& target, bool shown, bool onlyTheClockMoved = false);
  bool SetsWholeScreen(const Bitmap& screen) const;
  bool MovesFromWhatItShowed(const Rect& view, const Rect& pixels, bool shown);
  Rect PixelRectIn(Vector2 screenSize) const;
  Rect ViewRectFor(const Rect& pixels) const;
  void KeepLooksIfTheyHold(const Rect& view, const Rect& pixels, bool moving);
  void TakeClearInto(Frame& frame) const;
  // The sprites in view into `frame` (at the whole pixels they cover while
  // `moving`); the pictures its looks rely on into `watch`, and those it
  // draws from into `held`, when given. With `placeAgain` (the camera's
  // own still view) the renderers' placings are kept for the next walk.
  void Collect(const Rect& view, const Rect& pixels, Frame& frame, PicturesSeen* watch, std::vector<TexturePtr>* held,
               bool moving, bool placeAgain);
  Vector2 screenSize() const;

  Engine* engine_ = nullptr;
  WalkAhead walkAhead_;
  Frame frame_;
  // The looks of a still view, made for it alone, and those of a moving
  // one, whole pixels each way, which hold whatever the view.
  Rasterizer::Looks stillLooks_{Rasterizer::Looks::kBiggestSide};
  Rasterizer::Looks movingLooks_{Rasterizer::Looks::kMostSide};
  PicturesSeen pictures_;  // what the looks were made from
  Rect keptView_, keptPixels_;  // the view stillLooks_ was made for
  // The view last shown by RenderAllCameras, once there is one.
  Rect shownView_, shownPixels_;
  bool hasShown_ = false;
  bool stillShownBefore_ = false;  // the last frame shown did not move
  Kept kept_;
  PlacedBefore placedBefore_;
  // frame_ is laid out (sorted_, tiles_) for the kept frame's draws.
  bool keptLaidOut_ = false;
  struct Step {
    AnimatedDraw* animated;
    const Sprite* shown;
    int look;
  };
  std::vector<Step> steps_;
  // The look each kept look takes with a frame, found once a step: a look
  // stands for its size, tint, flips and place within a pixel, which a
  // frame in the same place keeps.
  struct LookAfter {
    std::size_t operator()(const std::pair<int, const Sprite*>& key) const {
      return std::hash<const Sprite*>()(key.second) ^ (std::size_t(key.first) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<std::pair<int, const Sprite*>, int, LookAfter> lookAfter_;
  std::vector<Rasterizer::PixelBox> changed_;
  std::size_t pixelsDrawnAnew_ = 0;
  bool steppedAnimationsAlone_ = false;
  Rasterizer::PixelBox stepBounds_;  // of what the last step drew
};

class Camera::Snapshot {
 public:
  // Into `target`, of the size the snapshot was taken for, shared with
  // `pool` when given (by the thread that runs its loops). The pictures it
  // draws from are held until it ends, and must not change meanwhile (the
  // app's never change once made).
  void Draw(Bitmap& target, WorkerPool* pool = nullptr);

 private:
  friend class Camera;
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
  Rasterizer::PixelBox area_;
  int width_ = 0, height_ = 0;
  std::vector<TexturePtr> pictures_;
};

}  // namespace platform
