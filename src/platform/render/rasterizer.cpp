// Pixel rules, so that every picture comes out the same everywhere:
//
// Coverage. A destination rectangle covers the target pixel (i, j) when the
// pixel's centre (i + 0.5, j + 0.5) lies inside it, left and bottom edges
// included, right and top edges excluded. Two rectangles that share an edge
// therefore never both paint, nor both miss, the pixels along it.
//
// Sampling. The centre of a covered pixel is mapped to the same fraction of
// the source rectangle, and the source pixel under that point is taken
// (nearest neighbour): with r = srcWidth / dst.width, column
// k = floor((i + 0.5 - dst.x) * r), clamped to the rectangle. The product is
// stepped in fixed point with 32 fractional bits: its value at the first
// pixel the rectangle covers and the step r are each rounded once (in double
// precision), then added up per pixel, so a pixel samples the same source
// whatever the clip. Rows likewise.
// Flips mirror k inside the rectangle. Source rectangles are rounded to
// whole pixels (halves up) and cut to the image.
//
// Colour. Pixels are straight (not premultiplied) RGBA8. A tint is turned
// into RGBA8 first (channel * 255, rounded) and multiplies each channel:
// round(p * t / 255). Source over: with a = source alpha,
//   w   = round(dst.a * (255 - a) / 255)
//   A   = a + w
//   C   = round((src.c * a + dst.c * w) / A)
// which on an opaque destination is round((src.c * a + dst.c * (255 - a)) / 255).
// A fully opaque source replaces the destination; a fully transparent one
// leaves it as it was. All of it is integer arithmetic.
#include "platform/render/rasterizer.h"

// The AVX2 copy is chosen at load time through an ELF indirect function;
// other formats (Windows programs) keep the default one alone.
#if defined(__ELF__)
#define QT_AVX2_AND_DEFAULT __attribute__((target_clones("avx2", "default")))
#else
#define QT_AVX2_AND_DEFAULT
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>

namespace platform {
namespace {

// Pixels are handled as 32-bit words r | g << 8 | b << 16 | a << 24.
static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian byte order");
static_assert(sizeof(Rgba8) == 4);

constexpr double kFarEdge = double(1 << 30);
constexpr int kColumnChunk = 512;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Looks of up to 16 x 16 pixels, a world's cells seen whole, are made at
// first sight; bigger ones when they are seen again.
constexpr std::size_t kLookMadeAtFirstSight = 16 * 16;
// At most 16 MB of looks and 65536 of them, and as many axes with 4 MB of
// sources, whatever a frame holds.
constexpr std::size_t kLookPixels = std::size_t(1) << 22;
constexpr std::size_t kMostLooks = std::size_t(1) << 16;
constexpr std::size_t kMostSources = std::size_t(1) << 20;

// round(x / 255) for x in 0..65535, halves cannot occur since 255 is odd.
constexpr unsigned Div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The same on the two 16-bit lanes of a word, each at most 255 * 255.
constexpr std::uint32_t Div255Lanes(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// floor and ceil by integer conversion: the libm calls cost more than the
// drawing of a small sprite. Values are pinned to +-2^30, NaN to 0.
inline int FloorToInt(double v) {
  if (!(v > -kFarEdge)) return std::isnan(v) ? 0 : -(1 << 30);
  if (!(v < kFarEdge)) return 1 << 30;
  const int i = int(v);
  return i - (i > v);
}
inline int CeilToInt(double v) { return -FloorToInt(-v); }

inline int PixelEdge(double v) { return CeilToInt(v - 0.5); }
inline int RoundHalfUp(double v) { return FloorToInt(v + 0.5); }

std::uint32_t Word(Rgba8 c) {
  std::uint32_t w;
  std::memcpy(&w, &c, 4);
  return w;
}
Rgba8 Pixel(std::uint32_t w) {
  Rgba8 c;
  std::memcpy(static_cast<void*>(&c), &w, 4);
  return c;
}
std::uint32_t Load(const Rgba8* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
void Store(Rgba8* p, std::uint32_t w) { std::memcpy(static_cast<void*>(p), &w, 4); }

using Axis = Rasterizer::Axis;

// Rounded half up, to 32 fractional bits.
std::int64_t ToFixed(double v) {
  constexpr double kOne = 4294967296.0, kLimit = 4611686018427387904.0;  // 2^32, 2^62
  const double x = std::clamp(v * kOne, -kLimit, kLimit) + 0.5;
  const auto i = std::int64_t(x);
  return i - (double(i) > x);
}

// From where a rectangle starts to the centre of the first pixel it covers.
double OffsetToFirstCentre(int firstCovered, double dstStart) { return firstCovered + 0.5 - dstStart; }

Axis AxisFromOffset(double offset, double dstSize, int sourceStart, int sourceCount, bool flip) {
  const double ratio = sourceCount / dstSize;
  return {ToFixed(offset * ratio), ToFixed(ratio), sourceStart, sourceCount, flip};
}

Axis MakeAxis(int firstCovered, double dstStart, double dstSize, int sourceStart, int sourceCount, bool flip) {
  return AxisFromOffset(OffsetToFirstCentre(firstCovered, dstStart), dstSize, sourceStart, sourceCount, flip);
}

// Source index of the n-th covered pixel.
int SourceAt(const Axis& axis, int n) {
  const std::int64_t last = axis.sourceCount - 1;
  const std::int64_t k = std::clamp<std::int64_t>((axis.start + n * axis.step) >> 32, 0, last);
  return axis.sourceStart + int(axis.flip ? last - k : k);
}

// SourceAt(first + n) for n in 0..count-1; the values rise with n, so when
// both ends lie inside the source no value needs clamping.
void FillSources(const Axis& axis, int* out, int first, int count) {
  std::int64_t at = axis.start + std::int64_t(first) * axis.step;
  const std::int64_t end = at + std::int64_t(count - 1) * axis.step;
  const int last = axis.sourceCount - 1;
  if (at < 0 || (end >> 32) > last) {
    for (int n = 0; n < count; ++n) out[n] = SourceAt(axis, first + n);
  } else if (axis.flip) {
    for (int n = 0; n < count; ++n, at += axis.step) out[n] = axis.sourceStart + last - int(at >> 32);
  } else {
    for (int n = 0; n < count; ++n, at += axis.step) out[n] = axis.sourceStart + int(at >> 32);
  }
}

struct SourceBox {
  int x0 = 0, y0 = 0, width = 0, height = 0;
};

// One axis of a source rectangle rounded to whole pixels and cut to the
// image: its first pixel and how many.
struct SourceSpan {
  int start, count;
};

SourceSpan CutToImage(float start, float size, int imageSize) {
  const int first = std::max(RoundHalfUp(start), 0);
  const int end = std::min(RoundHalfUp(double(start) + size), imageSize);
  return {first, std::max(end - first, 0)};
}

SourceBox CutToImage(const Bitmap& image, Rect src) {
  const SourceSpan across = CutToImage(src.x, src.width, image.width());
  const SourceSpan up = CutToImage(src.y, src.height, image.height());
  return {across.start, up.start, across.count, up.count};
}

Rgba8 BlendPixel(Rgba8 d, Rgba8 s) {
  if (s.a == 255) return s;
  if (s.a == 0) return d;
  const unsigned a = s.a, inverse = 255 - a;
  const unsigned w = Div255(d.a * inverse);
  const unsigned total = a + w;
  auto channel = [&](unsigned sc, unsigned dc) { return std::uint8_t((sc * a + dc * w + total / 2) / total); };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), std::uint8_t(total)};
}

// Source over on words; an opaque destination (the usual case: a cleared
// camera view) takes the two-lane path, which gives the same values.
inline std::uint32_t BlendWord(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  if ((d >> 24) != 255) return Word(BlendPixel(Pixel(d), Pixel(s)));
  const std::uint32_t inverse = 255 - a;
  const std::uint32_t rb = Div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * inverse);
  const std::uint32_t g = Div255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * inverse);
  return rb | (g << 8) | kOpaque;
}

Rgba8 TintPixel(Rgba8 p, Rgba8 t) {
  return {std::uint8_t(Div255(p.r * t.r)), std::uint8_t(Div255(p.g * t.g)), std::uint8_t(Div255(p.b * t.b)),
          std::uint8_t(Div255(p.a * t.a))};
}

// As ToRgba8, with the common white tint decided by four compares and
// NaN channels taken as 0.
Rgba8 TintBytes(Color c) {
  if (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) return {255, 255, 255, 255};
  auto ch = [](float v) { return v >= 1 ? std::uint8_t(255) : v > 0 ? std::uint8_t(v * 255.f + 0.5f) : std::uint8_t(0); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// White tints only scale alpha, the common case (wires, previews, glows).
enum class TintKind { None, AlphaOnly, Full };

TintKind KindOf(Rgba8 t) {
  if (t.r != 255 || t.g != 255 || t.b != 255) return TintKind::Full;
  return t.a == 255 ? TintKind::None : TintKind::AlphaOnly;
}

template <TintKind kKind>
inline std::uint32_t Tinted(std::uint32_t s, Rgba8 t) {
  if constexpr (kKind == TintKind::AlphaOnly) return (s & 0x00FFFFFFu) | (Div255((s >> 24) * t.a) << 24);
  if constexpr (kKind == TintKind::Full) return Word(TintPixel(Pixel(s), t));
  return s;
}

struct Blit {
  Rgba8* target;
  int stride;
  Rasterizer::PixelBox box;  // target pixels drawn
  Rasterizer::Stamp stamp;
};

inline void BlendOne(Rgba8* dst, std::uint32_t s) {
  if (s < 0x01000000u) return;
  Store(dst, s >= kOpaque ? s : BlendWord(Load(dst), s));
}

// Four untinted pixels at a time: a run of opaque or of transparent source
// pixels, the bulk of most sprites, is settled by one test.
void BlendRow(Rgba8* dst, const Rgba8* srcRow, const int* columns, int count) {
  int n = 0;
  for (; n + 4 <= count; n += 4) {
    const std::uint32_t s0 = Load(srcRow + columns[n]), s1 = Load(srcRow + columns[n + 1]);
    const std::uint32_t s2 = Load(srcRow + columns[n + 2]), s3 = Load(srcRow + columns[n + 3]);
    if ((s0 | s1 | s2 | s3) < 0x01000000u) continue;
    if ((s0 & s1 & s2 & s3) >= kOpaque) {
      Store(dst + n, s0);
      Store(dst + n + 1, s1);
      Store(dst + n + 2, s2);
      Store(dst + n + 3, s3);
      continue;
    }
    BlendOne(dst + n, s0);
    BlendOne(dst + n + 1, s1);
    BlendOne(dst + n + 2, s2);
    BlendOne(dst + n + 3, s3);
  }
  for (; n < count; ++n) BlendOne(dst + n, Load(srcRow + columns[n]));
}

template <class T>
std::uint64_t Bits(const T& value) {
  static_assert(sizeof(T) == 8);
  return std::bit_cast<std::uint64_t>(value);
}

std::uint64_t Bits(float low, float high) {
  return std::bit_cast<std::uint32_t>(low) | std::uint64_t(std::bit_cast<std::uint32_t>(high)) << 32;
}

bool SameAxis(const Axis& a, const Axis& b) {
  return a.start == b.start && a.step == b.step && a.sourceStart == b.sourceStart &&
         a.sourceCount == b.sourceCount && a.flip == b.flip;
}

template <TintKind kKind>
void SampleRow(const Rgba8* source, const int* columns, int count, Rgba8 tint, std::uint32_t* out) {
  for (int c = 0; c < count; ++c) {
    const std::uint32_t s = Load(source + columns[c]);
    out[c] = s < 0x01000000u ? 0 : Tinted<kKind>(s, tint);
  }
}

// Four pixels at a time, the last four overlapping the ones before: runs
// are short, and a call to memcpy costs more than they do.
void CopyRun(Rgba8* dst, const std::uint32_t* src, int count) {
  if (count < 4) {
    for (int n = 0; n < count; ++n) Store(dst + n, src[n]);
    return;
  }
  for (int n = 0; n < count - 4; n += 4) std::memcpy(static_cast<void*>(dst + n), src + n, 16);
  std::memcpy(static_cast<void*>(dst + count - 4), src + count - 4, 16);
}

// Pixels by four (16 bytes) and by eight (32 bytes, one AVX2 register, or
// two SSE2 ones where the processor has no AVX2).
template <int kPixels>
struct Pixels;
template <>
struct Pixels<4> {
  using Words = std::uint32_t __attribute__((vector_size(16)));
  using Lanes = std::uint16_t __attribute__((vector_size(16)));
};
template <>
struct Pixels<8> {
  using Words = std::uint32_t __attribute__((vector_size(32)));
  using Lanes = std::uint16_t __attribute__((vector_size(32)));
};
using Words = Pixels<4>::Words;

// BlendWord's two-lane formula on pixels over opaque ones, into d. It gives
// the source itself for an opaque source and the destination for a
// transparent one, so no pixel needs a test of its own. Vectors pass by
// reference: eight pixels do not fit a register without AVX2.
template <int kPixels, class W = typename Pixels<kPixels>::Words, class L = typename Pixels<kPixels>::Lanes>
[[gnu::always_inline]] inline void BlendOntoOpaque(W& d, const W& s) {
  const W a = s >> 24;
  const L alpha = reinterpret_cast<L>(a | (a << 16));
  const L inverse = 255 - alpha;
  L rb = reinterpret_cast<L>(s & 0x00FF00FFu) * alpha + reinterpret_cast<L>(d & 0x00FF00FFu) * inverse;
  L ga = reinterpret_cast<L>((s >> 8) & 0x00FF00FFu) * alpha + reinterpret_cast<L>((d >> 8) & 0x00FF00FFu) * inverse;
  rb += 128;
  ga += 128;
  rb = (rb + (rb >> 8)) >> 8;
  ga = (ga + (ga >> 8)) >> 8;
  d = reinterpret_cast<W>(rb) | (reinterpret_cast<W>(ga) << 8) | kOpaque;
}

// Whether all the pixels at dst are opaque, two at a time.
template <int kPixels>
[[gnu::always_inline]] inline bool AllOpaque(const Rgba8* dst) {
  std::uint64_t all = ~std::uint64_t(0);
  for (int k = 0; k < kPixels; k += 2) {
    std::uint64_t two;
    std::memcpy(&two, dst + k, 8);
    all &= two;
  }
  constexpr std::uint64_t kBothOpaque = 0xFF000000FF000000ull;
  return (all & kBothOpaque) == kBothOpaque;
}

// Blended pixels, into out, from those at dst as they are now. Inlined: as
// a call, its vectors would pass through memory.
template <int kPixels, class W = typename Pixels<kPixels>::Words>
[[gnu::always_inline]] inline void BlendSome(const Rgba8* dst, const std::uint32_t* src, W& out) {
  W s;
  std::memcpy(&out, dst, sizeof(W));
  std::memcpy(&s, src, sizeof(W));
  if (AllOpaque<kPixels>(dst)) return BlendOntoOpaque<kPixels>(out, s);
  for (int k = 0; k < kPixels; ++k) out[k] = BlendWord(Load(dst + k), src[k]);
}

template <int kPixels, class W = typename Pixels<kPixels>::Words>
[[gnu::always_inline]] inline void BlendInPlace(Rgba8* dst, const std::uint32_t* src) {
  W blended;
  BlendSome<kPixels>(dst, src, blended);
  std::memcpy(static_cast<void*>(dst), &blended, sizeof(W));
}

// By eights, then fours; a run that is not a multiple of four ends with the
// four last pixels, worked out before the others are stored, so that the
// pixels both cover get the same values from both. The blend of a lantern's
// glow is most of a full world's drawing: processors with AVX2 take eight
// pixels at once (the same pixels, by the same integer formula).
QT_AVX2_AND_DEFAULT void BlendRun(Rgba8* dst, const std::uint32_t* src, int count) {
  if (count < 4) {
    for (int n = 0; n < count; ++n) Store(dst + n, BlendWord(Load(dst + n), src[n]));
    return;
  }
  Words last;
  BlendSome<4>(dst + count - 4, src + count - 4, last);
  int n = 0;
  for (; n + 8 < count; n += 8) BlendInPlace<8>(dst + n, src + n);
  for (; n + 4 < count; n += 4) BlendInPlace<4>(dst + n, src + n);
  std::memcpy(static_cast<void*>(dst + count - 4), &last, sizeof(last));
}

// A tinted stamp (a lantern's glow drawn as it is) never has an opaque
// pixel to copy: each row is sampled and tinted, then blended by eights.
template <TintKind kKind>
void Run(const Blit& job) {
  const Blit b = job;  // a local copy: the pixel stores cannot alias it
  const Bitmap& image = *b.stamp.image;
  int columns[kColumnChunk];
  std::uint32_t tinted[kColumnChunk];
  for (int c0 = b.box.x0; c0 < b.box.x1; c0 += kColumnChunk) {
    const int count = std::min(kColumnChunk, b.box.x1 - c0);
    FillSources(b.stamp.across, columns, c0 - b.stamp.covered.x0, count);
    for (int j = b.box.y0; j < b.box.y1; ++j) {
      const Rgba8* srcRow = image.data() + std::size_t(SourceAt(b.stamp.up, j - b.stamp.covered.y0)) * image.width();
      Rgba8* dst = b.target + std::size_t(j) * b.stride + c0;
      if constexpr (kKind == TintKind::None) {
        BlendRow(dst, srcRow, columns, count);
      } else {
        SampleRow<kKind>(srcRow, columns, count, b.stamp.tint, tinted);
        BlendRun(dst, tinted, count);
      }
    }
  }
}

}  // namespace

Rgba8 Rasterizer::Blend(Rgba8 d, Rgba8 s) { return Pixel(BlendWord(Word(d), Word(s))); }

Rgba8 Rasterizer::Tint(Rgba8 p, Rgba8 t) { return TintPixel(p, t); }

void Rasterizer::SetClip(Rect clip) { SetClipPixels(Covered(clip)); }

void Rasterizer::SetClipPixels(PixelBox box) {
  clipX0_ = std::max(box.x0, bounds_.x0);
  clipY0_ = std::max(box.y0, bounds_.y0);
  clipX1_ = std::min(box.x1, bounds_.x1);
  clipY1_ = std::min(box.y1, bounds_.y1);
}

void Rasterizer::ResetClip() { SetClipPixels(bounds_); }

Rasterizer::PixelBox Rasterizer::clipBox() const {
  return {std::max(clipX0_, 0), std::max(clipY0_, 0), std::min(clipX1_, target_->width()),
          std::min(clipY1_, target_->height())};
}

Rasterizer::PixelBox Rasterizer::Covered(Rect r) {
  return {PixelEdge(r.x), PixelEdge(r.y), PixelEdge(double(r.x) + r.width), PixelEdge(double(r.y) + r.height)};
}

Rasterizer::PixelBox Rasterizer::Clipped(PixelBox box) const {
  const PixelBox clip = clipBox();
  return {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1), std::min(box.y1, clip.y1)};
}

void Rasterizer::Clear(Color color) {
  const Rgba8 c = ToRgba8(color);
  const PixelBox box = clipBox();
  if (box.empty()) return;
  const int stride = target_->width();
  Rgba8* first = target_->data() + std::size_t(box.y0) * stride + box.x0;
  std::fill(first, first + (box.x1 - box.x0), c);
  for (int j = box.y0 + 1; j < box.y1; ++j)
    std::memcpy(static_cast<void*>(first + std::size_t(j - box.y0) * stride), first, std::size_t(box.x1 - box.x0) * 4);
}

void Rasterizer::FillRect(Rect dst, Color color) {
  const Rgba8 c = ToRgba8(color);
  if (c.a == 0) return;
  const PixelBox box = Clipped(Covered(dst));
  if (box.empty()) return;
  const int stride = target_->width();
  for (int j = box.y0; j < box.y1; ++j) {
    Rgba8* row = target_->data() + std::size_t(j) * stride;
    if (c.a == 255) {
      std::fill(row + box.x0, row + box.x1, c);
    } else {
      for (int i = box.x0; i < box.x1; ++i) Store(row + i, BlendWord(Load(row + i), Word(c)));
    }
  }
}

void Rasterizer::DrawSprite(const Sprite& sprite, Rect dst, Color tint, bool flipX, bool flipY) {
  if (!sprite.texture) return;
  DrawImage(sprite.texture->image(), sprite.rect, dst, tint, flipX, flipY);
}

void Rasterizer::DrawImage(const Bitmap& image, Rect src, Rect dst, Color tint, bool flipX, bool flipY) {
  Draw(Prepare(image, src, dst, tint, flipX, flipY));
}

Rasterizer::Stamp Rasterizer::Prepare(const Bitmap& image, Rect src, Rect dst, Color tint, bool flipX, bool flipY) {
  const SourceBox from = CutToImage(image, src);
  const Rgba8 tint8 = TintBytes(tint);
  if (from.width == 0 || from.height == 0 || tint8.a == 0) return {};
  if (!(dst.width > 0) || !(dst.height > 0)) return {};
  const PixelBox covered = Covered(dst);
  if (covered.empty()) return {};
  return {&image, covered, MakeAxis(covered.x0, dst.x, dst.width, from.x0, from.width, flipX),
          MakeAxis(covered.y0, dst.y, dst.height, from.y0, from.height, flipY), tint8};
}

void Rasterizer::Draw(const Stamp& stamp) {
  if (stamp.empty()) return;
  const PixelBox box = Clipped(stamp.covered);
  if (box.empty()) return;
  const Blit blit{target_->data(), target_->width(), box, stamp};
  switch (KindOf(stamp.tint)) {
    case TintKind::None: return Run<TintKind::None>(blit);
    case TintKind::AlphaOnly: return Run<TintKind::AlphaOnly>(blit);
    case TintKind::Full: return Run<TintKind::Full>(blit);
  }
}

// Looks kept over many frames fill their room again and again, a frame
// close up taking millions of pixels: grown as they come, the room would be
// moved and its memory mapped anew in the middle of a frame, which costs
// far more than making the looks.
Rasterizer::Looks::Looks(int biggestSide) : biggestSide_(std::min(biggestSide, kMostSide)) {
  pixels_.reserve(kLookPixels);
}

// An axis is known by its numbers; the sequence of sources it samples is
// shared by every axis that samples the same ones, wherever it starts.
int Rasterizer::Looks::SequenceOf(const Axis& axis, int count) {
  const std::uint32_t hash =
      IdIndex::Hash({std::uint64_t(axis.start), std::uint64_t(axis.step),
                 std::uint32_t(axis.sourceStart) | std::uint64_t(std::uint32_t(axis.sourceCount)) << 32,
                 std::uint32_t(count) | std::uint64_t(axis.flip) << 32});
  const int known = axisIndex_.Find(hash, [&](int id) {
    const AxisEntry& e = axes_[std::size_t(id)];
    return e.count == count && SameAxis(e.axis, axis);
  });
  if (known != kNone) return axes_[std::size_t(known)].sequence;
  if (axes_.size() >= kMostLooks || sources_.size() + std::size_t(count) > kMostSources) return kNone;
  const std::size_t first = sources_.size();
  sources_.resize(first + std::size_t(count));
  int* sources = sources_.data() + first;
  FillSources(axis, sources, 0, count);
  const std::uint32_t contents = IdIndex::Hash(std::span<const int>(sources, std::size_t(count)));
  int sequence = sequenceIndex_.Find(contents, [&](int id) {
    return Length(id) == count && std::equal(sources, sources + count, Sources(id));
  });
  if (sequence == kNone) {
    sequence = int(sequences_.size());
    sequences_.push_back({std::uint32_t(first), std::uint32_t(count), contents});
    sequenceIndex_.Add(contents, sequence);
  } else {
    sources_.resize(first);
  }
  axes_.push_back({axis, count, sequence});
  axisIndex_.Add(hash, int(axes_.size() - 1));
  return sequence;
}

// The columns and rows a stamp samples decide its look, not where it lies:
// cells of a world at one zoom share a few looks per picture.
int Rasterizer::Looks::Find(const Stamp& stamp) {
  if (stamp.empty()) return kNone;
  const std::int64_t wide = std::int64_t(stamp.covered.x1) - stamp.covered.x0;
  const std::int64_t high = std::int64_t(stamp.covered.y1) - stamp.covered.y0;
  if (wide > biggestSide_ || high > biggestSide_) return kNone;
  const int width = int(wide), height = int(high);
  const int across = SequenceOf(stamp.across, width), up = SequenceOf(stamp.up, height);
  if (across == kNone || up == kNone) return kNone;
  return LookOf(*stamp.image, stamp.tint, across, up);
}

int Rasterizer::Looks::LookOf(const Bitmap& image, Rgba8 tint8, int across, int up) {
  const int width = Length(across), height = Length(up);
  const std::uint32_t tint = Word(tint8);
  const std::uint32_t hash =
      IdIndex::Hash({reinterpret_cast<std::uintptr_t>(&image), tint, std::uint32_t(across) | std::uint64_t(up) << 32});
  int look = lookIndex_.Find(hash, [&](int id) {
    const Entry& e = looks_[std::size_t(id)];
    return e.image == &image && e.tint == tint && e.across == across && e.up == up;
  });
  if (look == kNone) {
    if (looks_.size() >= kMostLooks) return kNone;
    look = int(looks_.size());
    looks_.push_back({&image, tint, across, up, width, height, 0, 0, false, false, 0});
    ++sightings_;
    lookIndex_.Add(hash, look);
    // A big look costs about as much to make as one draw of its stamp (cells
    // seen close up rarely repeat): it is made once a second draw shows it.
    if (std::size_t(width) * height > kLookMadeAtFirstSight) return kNone;
  }
  return Made(look) ? look : kNone;
}

// The key leaves out only which pixel the draw starts at, which Prepare uses
// solely through the offset and the covered count kept here; the offset is
// the very double the axes are made from. Bits, not values, are compared, so
// that NaNs find themselves. Draws too big for a look go by their stamps.
Rasterizer::Looks::Placed Rasterizer::Looks::Place(const Bitmap& image, Rect src, Rect dst, Color tint, bool flipX,
                                                   bool flipY) {
  const PixelBox covered = Covered(dst);
  const std::int64_t width = std::int64_t(covered.x1) - covered.x0, height = std::int64_t(covered.y1) - covered.y0;
  if (width <= 0 || height <= 0) return {kEmpty, covered};
  if (width > biggestSide_ || height > biggestSide_) return {kNone, covered};
  const std::uint64_t extent = std::uint64_t(width) | std::uint64_t(height) << 16 | std::uint64_t(flipX) << 32 |
                               std::uint64_t(flipY) << 33;
  const DrawKey key{{reinterpret_cast<std::uintptr_t>(&image), Bits(src.x, src.y), Bits(src.width, src.height),
                     Bits(tint.r, tint.g), Bits(tint.b, tint.a), Bits(dst.width, dst.height),
                     Bits(OffsetToFirstCentre(covered.x0, dst.x)), Bits(OffsetToFirstCentre(covered.y0, dst.y)),
                     extent}};
  const std::uint32_t hash = IdIndex::Hash(std::span<const std::uint64_t>(key.words));
  const int known = drawIndex_.Find(hash, [&](int id) { return draws_[std::size_t(id)].key == key; });
  if (known != kNone) return {draws_[std::size_t(known)].look, covered};
  const int look = PlacedLook(image, src, dst, covered, tint, flipX, flipY);
  // Without a look now, the draw may have one when it is seen again.
  if (look != kNone && draws_.size() < kMostLooks) {
    draws_.push_back({key, look});
    sightings_ += look == kEmpty;
    drawIndex_.Add(hash, int(draws_.size() - 1));
  }
  return {look, covered};
}

// Prepare and Find without the stamp: the axes come from what decides them
// (as in the key), found again for every cell of a world's column or row.
int Rasterizer::Looks::PlacedLook(const Bitmap& image, Rect src, Rect dst, const PixelBox& covered, Color tint,
                                  bool flipX, bool flipY) {
  const Rgba8 tint8 = TintBytes(tint);
  if (tint8.a == 0) return kEmpty;
  const int across = SequenceFor(src.x, src.width, image.width(), OffsetToFirstCentre(covered.x0, dst.x), dst.width,
                                 covered.x1 - covered.x0, flipX);
  const int up = SequenceFor(src.y, src.height, image.height(), OffsetToFirstCentre(covered.y0, dst.y), dst.height,
                             covered.y1 - covered.y0, flipY);
  if (across == kEmpty || up == kEmpty) return kEmpty;
  if (across == kNone || up == kNone) return kNone;
  return LookOf(image, tint8, across, up);
}

// One axis of Prepare's stamp, known by the bits of what decides it.
int Rasterizer::Looks::SequenceFor(float srcStart, float srcSize, int imageSize, double offset, float dstSize,
                                   int count, bool flip) {
  const AxisKey key{{Bits(srcStart, srcSize), Bits(offset),
                     Bits(dstSize, 0.f) | std::uint64_t(std::uint32_t(count)) << 32 | std::uint64_t(flip) << 63,
                     std::uint32_t(imageSize)}};
  const std::uint32_t hash = IdIndex::Hash(std::span<const std::uint64_t>(key.words));
  const int known = placedAxisIndex_.Find(hash, [&](int id) { return placedAxes_[std::size_t(id)].key == key; });
  if (known != kNone) return placedAxes_[std::size_t(known)].sequence;
  const SourceSpan from = CutToImage(srcStart, srcSize, imageSize);
  const int sequence = from.count == 0 || !(dstSize > 0)
                           ? kEmpty
                           : SequenceOf(AxisFromOffset(offset, dstSize, from.start, from.count, flip), count);
  if (sequence != kNone && placedAxes_.size() < kMostLooks) {
    placedAxes_.push_back({key, sequence});
    placedAxisIndex_.Add(hash, int(placedAxes_.size() - 1));
  }
  return sequence;
}

bool Rasterizer::Looks::Roomy() const {
  return 2 * looks_.size() < kMostLooks && 2 * draws_.size() < kMostLooks && 2 * axes_.size() < kMostLooks &&
         2 * placedAxes_.size() < kMostLooks &&
         2 * sourcesSeen_.size() < kMostLooks && 2 * pixels_.size() < kLookPixels &&
         2 * sources_.size() < kMostSources;
}

void Rasterizer::Looks::StartFrame() {
  ++frame_;
  frameDraws_ = frameLooks_ = framePixels_ = 0;
}

bool Rasterizer::Looks::Use(int look) {
  Entry& e = looks_[std::size_t(look)];
  ++frameDraws_;
  if (e.usedIn != frame_) {
    e.usedIn = frame_;
    ++frameLooks_;
    framePixels_ += std::size_t(e.width) * e.height;
  }
  return e.opaque;
}

bool Rasterizer::Looks::LastFrameTookHalfTheRoom() const {
  return 2 * framePixels_ >= kLookPixels || 2 * frameLooks_ >= kMostLooks || 2 * frameDraws_ >= kMostLooks;
}

bool Rasterizer::Looks::Opaque(const Stamp& stamp) {
  if (stamp.empty() || stamp.tint.a != 255) return false;
  const Axis& across = stamp.across;
  const Axis& up = stamp.up;
  const std::uint32_t hash =
      IdIndex::Hash({reinterpret_cast<std::uintptr_t>(stamp.image),
                 std::uint32_t(across.sourceStart) | std::uint64_t(std::uint32_t(up.sourceStart)) << 32,
                 std::uint32_t(across.sourceCount) | std::uint64_t(std::uint32_t(up.sourceCount)) << 32});
  const int known = sourceSeenIndex_.Find(hash, [&](int id) {
    const SourceSeen& s = sourcesSeen_[std::size_t(id)];
    return s.image == stamp.image && s.x == across.sourceStart && s.y == up.sourceStart &&
           s.width == across.sourceCount && s.height == up.sourceCount;
  });
  if (known != kNone) return sourcesSeen_[std::size_t(known)].opaque;
  const Bitmap& image = *stamp.image;
  bool opaque = true;
  for (int y = up.sourceStart; opaque && y < up.sourceStart + up.sourceCount; ++y) {
    const Rgba8* row = image.data() + std::size_t(y) * image.width() + across.sourceStart;
    opaque = std::all_of(row, row + across.sourceCount, [](Rgba8 p) { return p.a == 255; });
  }
  if (sourcesSeen_.size() < kMostLooks) {
    sourcesSeen_.push_back({stamp.image, across.sourceStart, up.sourceStart, across.sourceCount, up.sourceCount, opaque});
    ++sightings_;
    sourceSeenIndex_.Add(hash, int(sourcesSeen_.size() - 1));
  }
  return opaque;
}

// Samples and tints the look's pixels and notes per row the span from its
// first to its last pixel that is not fully transparent.
bool Rasterizer::Looks::Made(int look) {
  Entry& e = looks_[std::size_t(look)];
  if (e.placed) return true;
  const int width = e.width, height = e.height;
  if (pixels_.size() + std::size_t(width) * height > kLookPixels) return false;
  e.pixels = std::uint32_t(pixels_.size());
  e.spans = std::uint32_t(spans_.size());
  e.placed = true;
  pixels_.resize(pixels_.size() + std::size_t(width) * height);
  spans_.resize(spans_.size() + 2 * std::size_t(height));
  if (deferring_)
    unmade_.push_back(look);
  else
    Sample(e);
  return true;
}

// Writes only the look's own room and flags: looks are made side by side.
void Rasterizer::Looks::Sample(Entry& e) {
  const int width = e.width, height = e.height;
  const Bitmap& image = *e.image;
  const Rgba8 tint = Pixel(e.tint);
  e.opaque = true;
  const int* columns = Sources(e.across);
  const int* rows = Sources(e.up);
  for (int r = 0; r < height; ++r) {
    const Rgba8* source = image.data() + std::size_t(rows[r]) * image.width();
    std::uint32_t* out = pixels_.data() + e.pixels + std::size_t(r) * width;
    switch (KindOf(tint)) {
      case TintKind::None: SampleRow<TintKind::None>(source, columns, width, tint, out); break;
      case TintKind::AlphaOnly: SampleRow<TintKind::AlphaOnly>(source, columns, width, tint, out); break;
      case TintKind::Full: SampleRow<TintKind::Full>(source, columns, width, tint, out); break;
    }
    int begin = 0, end = width;
    while (begin < end && out[begin] < 0x01000000u) ++begin;
    while (end > begin && out[end - 1] < 0x01000000u) --end;
    spans_[e.spans + 2 * std::size_t(r)] = std::uint16_t(begin);
    spans_[e.spans + 2 * std::size_t(r) + 1] = std::uint16_t(end);
    e.opaque = e.opaque && begin == 0 && end == width &&
               std::all_of(out, out + width, [](std::uint32_t p) { return p >= kOpaque; });
  }
}

void Rasterizer::Looks::MakeDeferred(WorkerPool* pool) {
  constexpr int kLooksATask = 64;
  const int tasks = int((unmade_.size() + kLooksATask - 1) / kLooksATask);
  auto make = [this](int task) {
    const std::size_t first = std::size_t(task) * kLooksATask, end = std::min(unmade_.size(), first + kLooksATask);
    for (std::size_t i = first; i < end; ++i) Sample(looks_[std::size_t(unmade_[i])]);
  };
  if (pool)
    pool->ForEach(tasks, make);
  else
    for (int task = 0; task < tasks; ++task) make(task);
  unmade_.clear();
}

void Rasterizer::Looks::Clear() {
  ++generation_;
  unmade_.clear();
  axes_.clear();
  sequences_.clear();
  sources_.clear();
  looks_.clear();
  draws_.clear();
  placedAxes_.clear();
  sourcesSeen_.clear();
  pixels_.clear();
  spans_.clear();
  axisIndex_.Clear();
  sequenceIndex_.Clear();
  lookIndex_.Clear();
  drawIndex_.Clear();
  placedAxisIndex_.Clear();
  sourceSeenIndex_.Clear();
}

// Opaque looks are copied row by row; the others blend the span of each row.
void Rasterizer::Draw(const Looks& looks, int look, int x, int y) {
  if (look == Looks::kNone) return;
  const Looks::Entry& e = looks.looks_[std::size_t(look)];
  const PixelBox covered{x, y, x + e.width, y + e.height};
  const PixelBox box = Clipped(covered);
  if (box.empty()) return;
  const int width = e.width, from = box.x0 - x, to = box.x1 - x;
  const int firstRow = box.y0 - y, rows = box.y1 - box.y0;
  const std::uint32_t* source = looks.pixels_.data() + e.pixels + std::size_t(firstRow) * width;
  const std::uint16_t* span = looks.spans_.data() + e.spans + 2 * std::size_t(firstRow);
  Rgba8* target = target_->data();
  const std::ptrdiff_t stride = target_->width();
  std::ptrdiff_t at = box.y0 * stride + box.x0;  // the row's first pixel in the box
  if (e.opaque) {
    for (int n = 0; n < rows; ++n, source += width, at += stride) CopyRun(target + at, source + from, to - from);
    return;
  }
  for (int n = 0; n < rows; ++n, source += width, span += 2, at += stride) {
    int begin = std::max<int>(span[0], from), end = std::min<int>(span[1], to);
    if (begin >= end) continue;
    // Short spans (a wire's upright) take in transparent pixels of the look
    // beside them, which leave the target as it is, to be blended by four.
    if (end - begin < 4) {
      end = std::min(to, begin + 4);
      begin = std::max(from, end - 4);
    }
    BlendRun(target + (at + begin - from), source + begin, end - begin);
  }
}

void Rasterizer::DrawMask(const std::uint8_t* mask, int width, int height, int x, int y, Color color) {
  const Rgba8 c = ToRgba8(color);
  if (!mask || width <= 0 || height <= 0 || c.a == 0) return;
  const PixelBox clip = clipBox();
  const int i0 = std::max(x, clip.x0), i1 = std::min(x + width, clip.x1);
  const int j0 = std::max(y, clip.y0), j1 = std::min(y + height, clip.y1);
  const std::uint32_t colour = Word(c) & 0x00FFFFFFu;
  const int stride = target_->width();
  for (int j = j0; j < j1; ++j) {
    const std::uint8_t* coverage = mask + std::size_t(j - y) * width;
    Rgba8* row = target_->data() + std::size_t(j) * stride;
    for (int i = i0; i < i1; ++i) {
      const std::uint32_t a = Div255(c.a * coverage[i - x]);
      if (a != 0) Store(row + i, BlendWord(Load(row + i), colour | (a << 24)));
    }
  }
}

}  // namespace platform
