#pragma once
// The one software rasterizer: every picture on screen and off is drawn by
// it, so tests, the window and exported pictures get the same pixels.
// Coordinates are target pixels with the origin at the lower left; rectangles
// are snapped to whole pixels; sampling is nearest-neighbour; colours are
// alpha-blended ("source over"). The exact pixel and rounding rules are
// written at the top of rasterizer.cpp.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/worker_pool.h"
#include "platform/render/bitmap.h"
#include "platform/base/id_index.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"

namespace platform {

class Rasterizer {
 public:
  explicit Rasterizer(Bitmap& target) : target_(&target) {}

  Bitmap& target() { return *target_; }

  // Limits drawing to a rectangle of the target (UI masks, camera viewports).
  void SetClip(Rect clip);
  void ResetClip();
  // Whole target pixels [x0, x1) x [y0, y1).
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelBox&) const = default;
  };
  // Drawing never leaves `bounds`, whatever clip is set (a part of a
  // picture drawn again over what it showed).
  Rasterizer(Bitmap& target, PixelBox bounds) : target_(&target), bounds_(bounds) { ResetClip(); }
  void SetClipPixels(PixelBox box);
  // The clip, inside the target.
  PixelBox clipBox() const;
  // The pixels a rectangle covers, before clipping.
  static PixelBox Covered(Rect r);

  // Sets every pixel inside the clip to the colour as it is, alpha
  // included, without blending (a camera clearing its view).
  void Clear(Color color);
  // Fills a rectangle with a colour.
  void FillRect(Rect dst, Color color);
  // Draws the sprite's rectangle of its texture stretched over dst, times tint.
  void DrawSprite(const Sprite& sprite, Rect dst, Color tint = Color::White(), bool flipX = false, bool flipY = false);
  // Draws part of an image (src in image pixels) stretched over dst.
  void DrawImage(const Bitmap& image, Rect src, Rect dst, Color tint = Color::White(), bool flipX = false,
                 bool flipY = false);
  // One axis of a stretched draw: how covered pixels map to source pixels
  // (the rule is at the top of rasterizer.cpp).
  struct Axis {
    std::int64_t start = 0, step = 0;  // 32.32 fixed point, from the first covered pixel
    int sourceStart = 0, sourceCount = 0;
    bool flip = false;
    bool operator==(const Axis&) const = default;
  };
  // A draw worked out once, so that it can be drawn under several clips (a
  // camera's tiles) with the very same pixels.
  struct Stamp {
    const Bitmap* image = nullptr;
    PixelBox covered;
    Axis across, up;
    Rgba8 tint;
    bool empty() const { return !image || covered.empty(); }
    bool operator==(const Stamp&) const = default;
  };
  static Stamp Prepare(const Bitmap& image, Rect src, Rect dst, Color tint = Color::White(), bool flipX = false,
                       bool flipY = false);
  void Draw(const Stamp& stamp);

  // The pixels of stamps drawn again and again at one size (the cells of a
  // world): each distinct look, a picture sampled at a size and tinted, is
  // worked out once, with per row the span of pixels that are not fully
  // transparent, so that drawing it needs no sampling or tinting.
  // Looks hold the pictures as they were when first seen: forget them
  // once a picture may have changed.
  class Looks {
   public:
    static constexpr int kNone = IdIndex::kNone;
    // Looks are kept for stamps of up to 128 x 128 pixels unless said:
    // bigger ones spend so long on their pixels that sampling them as they
    // are drawn costs little, unless the looks are kept over many frames.
    static constexpr int kBiggestSide = 128;
    static constexpr int kMostSide = 1024;
    Looks() = default;
    // Keeps looks of up to `biggestSide` pixels each way (at most kMostSide),
    // over many frames: their room for pixels is taken at once.
    explicit Looks(int biggestSide);
    // A draw that draws nothing (an empty stamp).
    static constexpr int kEmpty = -2;
    // The stamp's look, worked out at first sight, or at the second for a
    // look of more than 16 x 16 pixels; kNone before then, for a stamp too
    // big to be worth keeping, or once the looks hold their most pixels.
    int Find(const Stamp& stamp);
    // The look Find gives the stamp of Prepare(image, src, dst, tint, flipX,
    // flipY) (kNone: draw the stamp, which may yet draw nothing), or kEmpty
    // when it draws nothing, with the pixels the draw covers. Where a draw
    // lies within its first pixel, not which pixel that is, decides its
    // sampling, so the cells of a world find their looks again without their
    // stamps being worked out.
    struct Placed {
      int look;
      PixelBox covered;
    };
    Placed Place(const Bitmap& image, Rect src, Rect dst, Color tint, bool flipX, bool flipY);
    // Less than half of what the looks may hold is taken.
    bool Roomy() const;
    // What one frame draws from: StartFrame, then Use for each of its draws
    // with a look, which tells whether the look is opaque (as Opaque does).
    // A frame that alone takes half of what the looks may hold (a close-up
    // view of many pictures) leaves nothing to gain by starting over.
    void StartFrame();
    bool Use(int look);
    bool LastFrameTookHalfTheRoom() const;
    // Counts the times the looks came to rely on what a picture holds (a
    // new look, what is seen of a picture's part, a draw found to draw
    // nothing), so that a caller knows which pictures to watch.
    std::uint64_t sightings() const { return sightings_; }
    // Every pixel the look draws is opaque: it hides what lies under it.
    bool Opaque(int look) const { return looks_[std::size_t(look)].opaque; }
    // The same of a stamp drawn as it is: its tint and every pixel of the
    // picture it samples are opaque. What is seen of each picture is kept.
    bool Opaque(const Stamp& stamp);
    void Clear();
    // Counts the times the looks were cleared: a look's number means the
    // same pixels for as long as this stays the same.
    std::uint64_t generation() const { return generation_; }
    // While deferring, a new look gets its place at once and its pixels
    // later, with the others, from MakeDeferred, which shares them among
    // the pool's threads. Until then neither Opaque(look) nor drawing it
    // may be asked.
    void DeferMaking(bool on) { deferring_ = on; }
    void MakeDeferred(WorkerPool* pool);

   private:
    friend class Rasterizer;
    // The source columns (or rows) an axis samples, from its first pixel.
    struct Sequence {
      std::uint32_t first, count, hash;
    };
    struct AxisEntry {
      Axis axis;
      int count, sequence;
    };
    struct Entry {
      const Bitmap* image;
      std::uint32_t tint;
      int across, up;         // sequences
      int width, height;
      std::uint32_t pixels;   // rows of tinted pixels, in pixels_
      std::uint32_t spans;    // per row the first and the end of its drawn pixels, in spans_
      bool opaque;
      bool placed;            // its room in pixels_ and spans_ taken
      std::uint32_t usedIn;   // the frame that last drew it
    };
    // What decides a draw's look: the picture, src, tint, flips, dst's size
    // and its offset from the centre of its first pixel, and the count of
    // pixels it covers, all as their bits.
    struct DrawKey {
      std::uint64_t words[9];
      bool operator==(const DrawKey&) const = default;
    };
    struct KnownDraw {
      DrawKey key;
      int look;
    };
    // One axis of a placed draw by what decides it: the source's start and
    // size, the offset, the destination's size with the covered count and
    // the flip, the image's size.
    struct AxisKey {
      std::uint64_t words[4];
      bool operator==(const AxisKey&) const = default;
    };
    struct KnownAxis {
      AxisKey key;
      int sequence;  // or kEmpty
    };
    // Whether every pixel of a part of a picture is opaque.
    struct SourceSeen {
      const Bitmap* image;
      int x, y, width, height;
      bool opaque;
    };
    int SequenceOf(const Axis& axis, int count);
    int SequenceFor(float srcStart, float srcSize, int imageSize, double offset, float dstSize, int count, bool flip);
    int PlacedLook(const Bitmap& image, Rect src, Rect dst, const PixelBox& covered, Color tint, bool flipX,
                   bool flipY);
    int LookOf(const Bitmap& image, Rgba8 tint8, int across, int up);
    // Works out the look's pixels unless it has them (or, while deferring,
    // takes their room); false once the looks hold their most pixels.
    bool Made(int look);
    void Sample(Entry& look);
    const int* Sources(int sequence) const { return sources_.data() + sequences_[std::size_t(sequence)].first; }
    int Length(int sequence) const { return int(sequences_[std::size_t(sequence)].count); }

    std::vector<AxisEntry> axes_;
    std::vector<Sequence> sequences_;
    std::vector<int> sources_;
    std::vector<Entry> looks_;
    std::vector<KnownDraw> draws_;
    std::vector<KnownAxis> placedAxes_;
    std::vector<SourceSeen> sourcesSeen_;
    IdIndex axisIndex_, sequenceIndex_, lookIndex_, drawIndex_, placedAxisIndex_, sourceSeenIndex_;
    int biggestSide_ = kBiggestSide;
    // A look's room is written whole before it is read, so growing it sets
    // nothing: its memory is first touched by the threads that make the
    // looks side by side, not by the one that places them.
    template <class T>
    struct UnsetRoom : std::allocator<T> {
      template <class U>
      void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
      }
    };
    std::vector<std::uint32_t, UnsetRoom<std::uint32_t>> pixels_;
    std::vector<std::uint16_t, UnsetRoom<std::uint16_t>> spans_;
    std::uint64_t sightings_ = 0;
    std::uint64_t generation_ = 0;
    // The frame being drawn, and what it draws from so far.
    std::uint32_t frame_ = 0;
    std::size_t frameDraws_ = 0, frameLooks_ = 0, framePixels_ = 0;
    bool deferring_ = false;
    std::vector<int> unmade_;
  };
  // Draws a look (from Looks::Find) with its lower left pixel at (x, y),
  // where its stamp's covered pixels start.
  void Draw(const Looks& looks, int look, int x, int y);

  // Draws an 8-bit coverage mask (rows bottom first) at (x, y) in one colour;
  // text glyphs come this way.
  void DrawMask(const std::uint8_t* mask, int width, int height, int x, int y, Color color);

  // Source-over of one straight-alpha pixel onto another, with the rounding
  // every drawing call uses.
  static Rgba8 Blend(Rgba8 dst, Rgba8 src);
  // Channel-wise product of a pixel and a tint, rounded to nearest.
  static Rgba8 Tint(Rgba8 pixel, Rgba8 tint);

 private:
  PixelBox Clipped(PixelBox box) const;

  Bitmap* target_;
  PixelBox bounds_{0, 0, 1 << 30, 1 << 30};
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 1 << 30, clipY1_ = 1 << 30;
};

}  // namespace platform
