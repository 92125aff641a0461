/*
 * Draws fills, sprites and masks into small bitmaps and compares the pixels with pictures written
 * as text, with worked values or with a second drawing. A rectangle covers the pixels whose
 * centres it holds, and a covered pixel takes the source pixel that its centre maps back to.
 * Prepare turns a draw into a stamp; Looks keeps the sampled result of a stamp under an index, so
 * that draws sampling alike can share it. Drawing by look must give the same pixels as drawing the
 * stamp, and Place must reach the same look without a stamp.
 */
#include "platform/render/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kNone{0, 0, 0, 0};

// A bitmap written as rows top first, one letter a pixel, so tests read like
// the picture: '.' transparent, 'k' black, 'w' white, 'r', 'g', 'b'.
Bitmap Picture(const std::vector<std::string>& rowsTopFirst) {
  // The first row sets the width, so there must be at least one row and the others may not be
  // shorter.
  const int h = int(rowsTopFirst.size()), w = int(rowsTopFirst[0].size());
  Bitmap bmp(w, h);
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      Rgba8 c = kNone;
      switch (rowsTopFirst[row][x]) {
        case 'k': c = kBlack; break;
        case 'w': c = kWhite; break;
        case 'r': c = kRed; break;
        case 'g': c = kGreen; break;
        case 'b': c = kBlue; break;
        default: break;
      }
      // Text runs from the top and bitmaps from the bottom: of three rows, the last is row 2 and
      // lands at y = 0.
      bmp.at(x, h - 1 - row) = c;
    }
  }
  return bmp;
}

SpritePtr SpriteOf(Bitmap image) { return Sprite::Create(std::make_shared<Texture>(std::move(image))); }

// Runs through all 256 alphas; the colour steps 5 and 3 both divide 255, so full brightness is
// reached too. Since 255 is odd, a quotient cannot fall halfway between two integers, and rounding
// has one right answer: source 255 over 0 at alpha 128 gives 128.
TEST(RasterizerBlend, OpaqueDestinationMatchesRoundedFormula) {
  for (int a = 0; a <= 255; ++a) {
    for (int sc = 0; sc <= 255; sc += 5) {
      for (int dc = 0; dc <= 255; dc += 3) {
        Rgba8 out = Rasterizer::Blend({std::uint8_t(dc), 0, 0, 255}, {std::uint8_t(sc), 0, 0, std::uint8_t(a)});
        const int expected = int(std::lround((sc * a + dc * (255 - a)) / 255.0));
        ASSERT_EQ(out.r, expected) << "a=" << a << " sc=" << sc << " dc=" << dc;
        ASSERT_EQ(out.a, 255);
      }
    }
  }
}

TEST(RasterizerBlend, TranslucentDestinationAccumulatesAlpha) {
  struct Case {
    Rgba8 dst, src, expected;
  };
  // Colours are not premultiplied, so the sum is divided by the new alpha. In the second case the
  // target keeps the weight w = 128 * 127 / 255, rounded to 64, and the alpha becomes A = 128 + 64
  // = 192. Red is then 255 * 128 / 192 = 170 and blue 255 * 64 / 192 = 85.
  const Case cases[] = {
      {kNone, {10, 20, 30, 77}, {10, 20, 30, 77}},                  // onto nothing: the source as it is
      {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},      // w = 64, A = 192
      {{50, 60, 70, 200}, {0, 0, 0, 0}, {50, 60, 70, 200}},         // transparent source: unchanged
      {{50, 60, 70, 10}, {1, 2, 3, 255}, {1, 2, 3, 255}},           // opaque source: replaces
  };
  for (const Case& c : cases) EXPECT_EQ(Rasterizer::Blend(c.dst, c.src), c.expected);
}

TEST(RasterizerBlend, TintMultipliesEachChannelRounded) {
  EXPECT_EQ(Rasterizer::Tint({200, 100, 50, 255}, {128, 255, 0, 255}), (Rgba8{100, 100, 0, 255}));
  EXPECT_EQ(Rasterizer::Tint({255, 255, 255, 255}, {1, 2, 3, 128}), (Rgba8{1, 2, 3, 128}));
}

// The rectangle spans 0.5 to 2.5 across and 0.5 to 1.5 up. A centre on the lower bound counts and
// one on the upper bound does not, so pixels 0 and 1 of the bottom row are filled.
TEST(RasterizerFill, CoversPixelsWhoseCentreIsInside) {
  Bitmap target(4, 3, kBlack);
  Rasterizer r(target);
  r.FillRect({0.5f, 0.5f, 2, 1}, Color::White());
  EXPECT_EQ(target, Picture({"kkkk", "kkkk", "wwkk"}));
}

// The shared edge at 2.5 is exactly the centre of pixel 2, which must go to the right-hand
// rectangle alone. The half alpha makes errors visible: one draw leaves 128, two would build up to
// 192, and a gap would leave 0.
TEST(RasterizerFill, NeighboursSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  Bitmap target(5, 1, kNone);
  Rasterizer r(target);
  const Color half{1, 1, 1, 0.5f};
  r.FillRect({0, 0, 2.5f, 1}, half);
  r.FillRect({2.5f, 0, 2.5f, 1}, half);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(target.at(x, 0), (Rgba8{255, 255, 255, 128})) << x;
}

TEST(RasterizerFill, TranslucentColourBlendsOverTarget) {
  Bitmap target(1, 1, kBlue);
  Rasterizer r(target);
  r.FillRect({0, 0, 1, 1}, Color::Rgb(255, 0, 0, 128));
  EXPECT_EQ(target.at(0, 0), (Rgba8{128, 0, 127, 255}));
}

struct StretchCase {
  const char* name;
  std::vector<std::string> source;
  Rect dst;
  bool flipX, flipY;
  std::vector<std::string> expected;  // on a 4 x 2 black target
};

class RasterizerStretch : public testing::TestWithParam<StretchCase> {};

// A target centre is scaled back into the source and the pixel it falls in is taken. Halving
// "rgbw" maps centres 0.5 and 1.5 to 1 and 3, which gives "gw". With the sprite starting at -2,
// target pixels 0 and 1 take source pixels 2 and 3, "bw".
TEST_P(RasterizerStretch, SamplesNearestSourcePixel) {
  const StretchCase& c = GetParam();
  Bitmap target(4, 2, kBlack);
  Rasterizer r(target);
  r.DrawSprite(*SpriteOf(Picture(c.source)), c.dst, Color::White(), c.flipX, c.flipY);
  EXPECT_EQ(target, Picture(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizerStretch,
    testing::Values(StretchCase{"Same size", {"rg", "bw"}, {1, 0, 2, 2}, false, false, {"krgk", "kbwk"}},
                    StretchCase{"Twice as wide", {"rg"}, {0, 0, 4, 1}, false, false, {"kkkk", "rrgg"}},
                    StretchCase{"Half as wide", {"rgbw"}, {0, 1, 2, 1}, false, false, {"gwkk", "kkkk"}},
                    StretchCase{"Twice as tall", {"r", "b"}, {3, 0, 1, 2}, false, false, {"kkkr", "kkkb"}},
                    StretchCase{"Flipped across", {"rg", "bw"}, {0, 0, 2, 2}, true, false, {"grkk", "wbkk"}},
                    StretchCase{"Flipped upside down", {"rg", "bw"}, {0, 0, 2, 2}, false, true, {"bwkk", "rgkk"}},
                    StretchCase{"Flipped both ways", {"rg", "bw"}, {2, 0, 2, 2}, true, true, {"kkwb", "kkgr"}},
                    StretchCase{"Transparent pixels leave the target", {"r.", ".g"}, {0, 0, 2, 2}, false, false,
                                {"rkkk", "kgkk"}},
                    StretchCase{"Off the target's edge", {"rgbw"}, {-2, 0, 4, 1}, false, false, {"kkkk", "bwkk"}}),
    [](const testing::TestParamInfo<StretchCase>& info) {
      std::string n = info.param.name;
      // googletest accepts letters, digits and underscores in these names, so "Same size" becomes
      // Same_size. The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RasterizerSprite, DrawsOnlyTheSpritesRectangleOfItsTexture) {
  auto texture = std::make_shared<Texture>(Picture({"rrgg", "bbww"}));
  Sprite sprite;
  sprite.texture = texture;
  sprite.rect = {2, 0, 2, 1};  // the lower right: "ww"
  Bitmap target(2, 1, kBlack);
  Rasterizer r(target);
  r.DrawSprite(sprite, {0, 0, 2, 1});
  EXPECT_EQ(target, Picture({"ww"}));
}

TEST(RasterizerSprite, TintMultipliesThenBlends) {
  Bitmap target(2, 1, kBlack);
  Rasterizer r(target);
  r.DrawSprite(*SpriteOf(Picture({"ww"})), {0, 0, 1, 1}, Color::Rgb(255, 128, 0));
  r.DrawSprite(*SpriteOf(Picture({"ww"})), {1, 0, 1, 1}, Color::Rgb(255, 255, 255, 51));
  EXPECT_EQ(target.at(0, 0), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(target.at(1, 0), (Rgba8{51, 51, 51, 255}));
}

TEST(RasterizerSprite, LaterDrawsCoverEarlierOnes) {
  Bitmap target(3, 1, kBlack);
  Rasterizer r(target);
  r.DrawSprite(*SpriteOf(Picture({"r"})), {0, 0, 2, 1});
  r.DrawSprite(*SpriteOf(Picture({"g"})), {1, 0, 2, 1});
  EXPECT_EQ(target, Picture({"rgg"}));
}

// The clip stays set from one draw to the next until ResetClip. Filling the bitmap directly goes
// round the rasterizer, so it wipes the whole target between the steps even while the clip is on.
TEST(RasterizerClip, LimitsEveryKindOfDrawing) {
  Bitmap target(4, 4, kBlack);
  Rasterizer r(target);
  r.SetClip({1, 1, 2, 2});
  r.FillRect({0, 0, 4, 4}, Color::Red());
  EXPECT_EQ(target, Picture({"kkkk", "krrk", "krrk", "kkkk"}));

  target.Fill(kBlack);
  r.DrawSprite(*SpriteOf(Picture({"gg", "gg"})), {0, 0, 4, 4});
  EXPECT_EQ(target, Picture({"kkkk", "kggk", "kggk", "kkkk"}));

  target.Fill(kBlack);
  const std::vector<std::uint8_t> solid(16, 255);
  r.DrawMask(solid.data(), 4, 4, 0, 0, Color::White());
  EXPECT_EQ(target, Picture({"kkkk", "kwwk", "kwwk", "kkkk"}));

  r.ResetClip();
  target.Fill(kBlack);
  r.FillRect({0, 0, 4, 4}, Color::Red());
  EXPECT_EQ(target, Picture({"rrrr", "rrrr", "rrrr", "rrrr"}));
}

TEST(RasterizerMask, CoverageScalesTheColoursAlpha) {
  Bitmap target(3, 2, kBlack);
  Rasterizer r(target);
  const std::uint8_t mask[] = {0, 128, 255,   // bottom row
                               255, 0, 0};    // top row
  r.DrawMask(mask, 3, 2, 0, 0, Color::White());
  EXPECT_EQ(target.at(0, 0), kBlack);
  EXPECT_EQ(target.at(1, 0), (Rgba8{128, 128, 128, 255}));
  EXPECT_EQ(target.at(2, 0), kWhite);
  EXPECT_EQ(target.at(0, 1), kWhite);
  EXPECT_EQ(target.at(1, 1), kBlack);
}

// At (1, -1) the mask's bottom row falls at y = -1 and its right column at x = 2, both outside.
// What remains is the top row's left pixel, which lands at the lower right.
TEST(RasterizerMask, PlacedPartlyOutsideTheTarget) {
  Bitmap target(2, 2, kBlack);
  Rasterizer r(target);
  const std::uint8_t mask[] = {255, 255,   // bottom row: below the target
                               255, 255};  // top row: its right pixel beyond the target
  r.DrawMask(mask, 2, 2, 1, -1, Color::White());
  EXPECT_EQ(target, Picture({"kk", "kw"}));
}

// Covers not-a-number, negative, zero and infinite rectangles, a source part outside its picture,
// a null mask and a sprite without a texture. The comparison with a copy shows that such input
// leaves the target untouched.
TEST(RasterizerInput, NonsenseRectanglesDrawNothing) {
  Bitmap target(2, 2, kBlack);
  const Bitmap before = target;
  Rasterizer r(target);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto sprite = SpriteOf(Picture({"r"}));
  r.FillRect({nan, 0, 2, 2}, Color::Red());
  r.FillRect({0, 0, -2, 2}, Color::Red());
  r.DrawSprite(*sprite, {0, 0, nan, 2});
  r.DrawSprite(*sprite, {0, 0, 0, 2});
  r.DrawSprite(*sprite, {-inf, 0, 1, 1});
  r.DrawImage(sprite->texture->image(), {5, 5, 1, 1}, {0, 0, 2, 2});
  r.DrawMask(nullptr, 2, 2, 0, 0, Color::White());
  Sprite empty;
  r.DrawSprite(empty, {0, 0, 2, 2});
  EXPECT_EQ(target, before);
}

// The corners lie far beyond the range of int, and converting such a float to int is undefined in
// C++, so the rectangle has to be cut down to the target before it becomes pixel numbers.
TEST(RasterizerInput, HugeRectanglesAreClippedToTheTarget) {
  Bitmap target(2, 2, kBlack);
  Rasterizer r(target);
  r.DrawSprite(*SpriteOf(Picture({"g"})), {-1e12f, -1e12f, 2e12f, 2e12f});
  EXPECT_EQ(target, Picture({"gg", "gg"}));
}

// Pixels of every kind: opaque, transparent and in between, each colour
// channel different, so that a wrongly sampled or tinted pixel shows.
Bitmap Varied(int width, int height, int seed) {
  Bitmap bmp(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // n runs from 0 to 10: 0 to 2 are transparent, 3 to 6 opaque, and 7 to 10 give the alphas
      // 161, 184, 207 and 230. The seed shifts this pattern and the colours.
      const int n = (x * 7 + y * 13 + seed * 5) % 11;
      const std::uint8_t alpha = n < 3 ? 0 : n < 7 ? 255 : std::uint8_t(n * 23);
      bmp.at(x, y) = {std::uint8_t(x * 17 + seed), std::uint8_t(y * 29), std::uint8_t(x * y + 3 * seed), alpha};
    }
  return bmp;
}

struct LookCase {
  const char* name;
  Rect src, dst;
  Color tint;
  bool flipX, flipY;
  Rasterizer::PixelBox clip;
  bool translucentTarget;
};

// A look draws exactly the pixels of drawing its stamp, whatever the
// scale, tint, flip, clip and target.
class RasterizerLooks : public testing::TestWithParam<LookCase> {};

TEST_P(RasterizerLooks, DrawTheStampsPixels) {
  const LookCase& c = GetParam();
  const Bitmap picture = Varied(9, 7, 1);
  Bitmap direct = Varied(24, 20, c.translucentTarget ? 2 : 3);
  if (!c.translucentTarget)
    for (Rgba8& p : direct.pixels()) p.a = 255;
  // Both targets start from the same pixels and get the same clip, so a difference at the end
  // comes from the way of drawing.
  Bitmap byLook = direct;
  Rasterizer first(direct), second(byLook);
  first.SetClipPixels(c.clip);
  second.SetClipPixels(c.clip);
  const Rasterizer::Stamp stamp = Rasterizer::Prepare(picture, c.src, c.dst, c.tint, c.flipX, c.flipY);
  Rasterizer::Looks looks;
  looks.Find(stamp);  // big looks are made when seen again
  const int look = looks.Find(stamp);
  ASSERT_NE(look, Rasterizer::Looks::kNone);
  first.Draw(stamp);
  // A look holds no position, so it is placed at the lower left of the stamp's covered box.
  // Prepare knows no target, so that corner may be negative, as in the "Big" case, and the draw
  // does the cutting.
  second.Draw(looks, look, stamp.covered.x0, stamp.covered.y0);
  EXPECT_EQ(byLook, direct);
  EXPECT_NE(direct, Varied(24, 20, c.translucentTarget ? 2 : 3));  // the case draws something
}

// The box is x0, y0, x1, y1 with the upper ends excluded, so this is the full 24 x 20 target.
constexpr Rasterizer::PixelBox kWholeTarget{0, 0, 24, 20};

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizerLooks,
    testing::Values(
        LookCase{"Same size", {0, 0, 9, 7}, {3, 2, 9, 7}, Color::White(), false, false, kWholeTarget, false},
        LookCase{"Shrunk", {0, 0, 9, 7}, {2.3f, 1.6f, 5.4f, 4.1f}, Color::White(), false, false, kWholeTarget, false},
        LookCase{"Stretched", {0, 0, 9, 7}, {0.7f, 0.2f, 21.5f, 18.9f}, Color::White(), false, false, kWholeTarget,
                 false},
        LookCase{"Part of the picture", {2, 1, 5, 4}, {1, 1, 13, 11}, Color::White(), false, false, kWholeTarget, false},
        LookCase{"Alpha tint", {0, 0, 9, 7}, {1.5f, 2.5f, 14, 11}, {1, 1, 1, 0.5f}, false, false, kWholeTarget, false},
        LookCase{"Colour tint", {0, 0, 9, 7}, {1.5f, 2.5f, 14, 11}, {0.9f, 0.3f, 0.6f, 0.8f}, false, false,
                 kWholeTarget, false},
        LookCase{"Flipped both ways", {0, 0, 9, 7}, {2.2f, 0.4f, 17, 12}, Color::White(), true, true, kWholeTarget,
                 false},
        LookCase{"Cut by the clip", {0, 0, 9, 7}, {-3.2f, 1.1f, 20, 16}, Color::White(), false, false, {2, 3, 9, 15},
                 false},
        LookCase{"Big", {0, 0, 9, 7}, {-10.5f, -12.25f, 41.3f, 39.7f}, {1, 1, 1, 0.7f}, false, true, kWholeTarget,
                 false},
        LookCase{"Onto translucent pixels", {0, 0, 9, 7}, {1, 1, 18, 14}, {1, 1, 1, 0.7f}, false, false, kWholeTarget,
                 true}),
    [](const testing::TestParamInfo<LookCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RasterizerLooksFind, StampsSamplingTheSameSourcesShareALook) {
  const Bitmap picture = Varied(8, 8, 4), other = Varied(8, 8, 5);
  const Rect src{0, 0, 8, 8};
  Rasterizer::Looks looks;
  auto find = [&](const Bitmap& image, Rect dst, Color tint = Color::White()) {
    return looks.Find(Rasterizer::Prepare(image, src, dst, tint));
  };
  const int look = find(picture, {0, 0, 4, 4});
  EXPECT_EQ(find(picture, {20, 7, 4, 4}), look);        // elsewhere, the same sources
  EXPECT_EQ(find(picture, {0.6f, 0.6f, 4, 4}), look);   // columns and rows 1, 3, 5, 7 still
  EXPECT_NE(find(picture, {0.3f, 0, 4, 4}), look);      // columns 0, 2, 4, 6
  EXPECT_NE(find(picture, {0, 0, 5, 4}), look);         // wider
  EXPECT_NE(find(other, {0, 0, 4, 4}), look);
  EXPECT_NE(find(picture, {0, 0, 4, 4}, {1, 1, 1, 0.5f}), look);
  EXPECT_EQ(find(picture, {0, 0, 4, 4}), look);
}

// What counts is the pixels sampled and the tint's alpha, not the picture as a whole. At half size
// the hole at (2, 2) is stepped over and the look is opaque; at full size it is sampled.
TEST(RasterizerLooksFind, OpaqueWhenEveryPixelDrawnIsOpaque) {
  Bitmap picture(4, 4, kRed);
  picture.at(2, 2) = kNone;  // sampled only at full size
  const Rect src{0, 0, 4, 4};
  struct Case {
    Rect dst;
    Color tint;
    bool opaque;
  };
  const Case cases[] = {
      {{0, 0, 2, 2}, Color::White(), true},           // samples columns and rows 1 and 3
      {{0, 0, 2, 2}, {1, 0.5f, 0.2f, 1}, true},       // colour without alpha keeps it opaque
      {{0, 0, 2, 2}, {1, 1, 1, 0.5f}, false},         // half transparent
      {{0, 0, 4, 4}, Color::White(), false},          // the hole shows
  };
  for (const Case& c : cases) {
    Rasterizer::Looks looks;
    const int look = looks.Find(Rasterizer::Prepare(picture, src, c.dst, c.tint));
    ASSERT_NE(look, Rasterizer::Looks::kNone);
    EXPECT_EQ(looks.Opaque(look), c.opaque) << c.dst.width << " " << c.tint.a;
  }
  Bitmap soft(4, 4, kRed);
  soft.at(3, 3).a = 254;
  Rasterizer::Looks looks;
  EXPECT_FALSE(looks.Opaque(looks.Find(Rasterizer::Prepare(soft, src, {0, 0, 4, 4}))));
}

// The stamp made before the repaint still yields green, so it refers to the picture instead of
// copying it, and the picture must outlive it. A look keeps what it sampled: Clear has to come
// between repainting and the next Find, which gives the index to draw with.
TEST(RasterizerLooksFind, ClearForgetsThePictures) {
  Bitmap picture(2, 2, kRed);
  Bitmap target(2, 2, kBlack);
  Rasterizer raster(target);
  Rasterizer::Looks looks;
  const Rasterizer::Stamp stamp = Rasterizer::Prepare(picture, {0, 0, 2, 2}, {0, 0, 2, 2});
  raster.Draw(looks, looks.Find(stamp), 0, 0);
  EXPECT_EQ(target, Picture({"rr", "rr"}));
  picture.Fill(kGreen);
  looks.Clear();
  raster.Draw(looks, looks.Find(stamp), 0, 0);
  EXPECT_EQ(target, Picture({"gg", "gg"}));
}

// Cells seen close up rarely share a look: making one for a single draw
// would cost as much as the draw.
TEST(RasterizerLooksFind, BigLooksAreMadeWhenSeenAgain) {
  // The number of pixels decides: 16 x 16 and 2 x 128 are both 256 and get a look at once, while
  // 17 x 16 is 272 and has to be asked for twice. Place afterwards reaches the same look.
  const Bitmap picture = Varied(8, 8, 6);
  const Rect src{0, 0, 8, 8};
  struct Case {
    Rect dst;
    bool atFirstSight;
  };
  const Case cases[] = {{{0, 0, 16, 16}, true}, {{0, 0, 17, 16}, false}, {{0, 0, 2, 128}, true},
                        {{0.3f, 0, 128, 128}, false}};
  for (const Case& c : cases) {
    Rasterizer::Looks looks;
    const Rasterizer::Stamp stamp = Rasterizer::Prepare(picture, src, c.dst);
    const int first = looks.Find(stamp), second = looks.Find(stamp);
    EXPECT_EQ(first != Rasterizer::Looks::kNone, c.atFirstSight) << c.dst.width << " x " << c.dst.height;
    EXPECT_NE(second, Rasterizer::Looks::kNone);
    if (c.atFirstSight) {
      EXPECT_EQ(first, second);
    }
    EXPECT_EQ(looks.Place(picture, src, c.dst, Color::White(), false, false).look, second);
  }
}

TEST(RasterizerLooksFind, BigStampsAreDrawnAsTheyAre) {
  const Bitmap picture = Varied(8, 8, 6);
  Rasterizer::Looks looks;
  EXPECT_NE(looks.Find(Rasterizer::Prepare(picture, {0, 0, 8, 8}, {0, 0, 16, 16})), Rasterizer::Looks::kNone);
  EXPECT_EQ(looks.Find(Rasterizer::Prepare(picture, {0, 0, 8, 8}, {0, 0, 129, 16})), Rasterizer::Looks::kNone);
  EXPECT_EQ(looks.Find(Rasterizer::Prepare(picture, {0, 0, 8, 8}, {0, 0, 16, 129})), Rasterizer::Looks::kNone);
  // Find answers kNone for an empty stamp as well as for one too big; Place tells the two apart
  // with kEmpty.
  EXPECT_EQ(looks.Find(Rasterizer::Prepare(picture, {0, 0, 8, 8}, {0, 0, 0, 16})), Rasterizer::Looks::kNone);
}

// Looks kept over many frames may be as big as asked: rows wider than 255
// pixels, with see-through pixels at both ends, still draw the stamp's
// pixels, and bigger draws still go by their stamps.
TEST(RasterizerLooksFind, LooksOfTheSizeAskedForDrawTheStampsPixels) {
  const Bitmap picture = Varied(9, 7, 2);
  Bitmap direct = Varied(320, 300, 3);
  for (Rgba8& p : direct.pixels()) p.a = 255;
  Bitmap byLook = direct;
  Rasterizer first(direct), second(byLook);
  const Rasterizer::Stamp stamp = Rasterizer::Prepare(picture, {0, 0, 9, 7}, {3.4f, 1.7f, 290.6f, 281.2f}, {1, 1, 1, 0.6f});
  // The argument is the longest side a look may have. This stamp covers 291 x 281 pixels and gets
  // one at the second request; 301 is refused in either direction, also when asked again.
  Rasterizer::Looks looks(300);
  looks.Find(stamp);
  const int look = looks.Find(stamp);
  ASSERT_NE(look, Rasterizer::Looks::kNone);
  first.Draw(stamp);
  second.Draw(looks, look, stamp.covered.x0, stamp.covered.y0);
  EXPECT_EQ(byLook, direct);
  const Rasterizer::Stamp wider = Rasterizer::Prepare(picture, {0, 0, 9, 7}, {0, 0, 301, 16});
  for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(looks.Find(wider), Rasterizer::Looks::kNone);
  EXPECT_EQ(looks.Place(picture, {0, 0, 9, 7}, {0, 0, 16, 301}, Color::White(), false, false).look,
            Rasterizer::Looks::kNone);
}

// A wire's upright: rows whose drawn span is shorter than four pixels, with
// clips that cut close beside it, onto opaque and see-through pixels.
TEST(RasterizerLooksFind, ShortSpansDrawTheStampsPixels) {
  // Two see-through columns are crossed by one opaque row. At x = 1 the columns stretch to pixels
  // 6, 7 and 8: the second clip fits them exactly, the third leaves pixel 8 alone and the last
  // cuts it off.
  Bitmap wire(8, 8, kNone);
  for (int y = 0; y < 8; ++y)
    for (int x = 3; x < 5; ++x) wire.at(x, y) = {200, 40, std::uint8_t(30 * y), 140};
  for (int x = 0; x < 8; ++x) wire.at(x, 6) = {10, 220, 90, 255};
  const Rasterizer::PixelBox clips[] = {{0, 0, 24, 20}, {6, 0, 9, 20}, {8, 2, 10, 20}, {0, 0, 8, 20}};
  for (bool translucent : {false, true})
    for (const Rasterizer::PixelBox& clip : clips)
      for (float x : {1.f, 2.6f, 3.3f}) {
        Bitmap direct = Varied(24, 20, 3);
        if (!translucent)
          for (Rgba8& p : direct.pixels()) p.a = 255;
        Bitmap byLook = direct;
        Rasterizer first(direct), second(byLook);
        first.SetClipPixels(clip);
        second.SetClipPixels(clip);
        const Rasterizer::Stamp stamp = Rasterizer::Prepare(wire, {0, 0, 8, 8}, {x, 1.5f, 13.3f, 13.3f});
        Rasterizer::Looks looks;
        const int look = looks.Find(stamp);
        ASSERT_NE(look, Rasterizer::Looks::kNone);
        first.Draw(stamp);
        second.Draw(looks, look, stamp.covered.x0, stamp.covered.y0);
        EXPECT_EQ(byLook, direct) << translucent << " " << clip.x0 << " " << clip.x1 << " " << x;
      }
}

// Placing a draw by its inputs gives the look its stamp has, wherever it
// lies: draws at many sub-pixel places, sizes, tints, flips and parts of two
// pictures share one set of looks, so a key that left anything out would
// hand one of them another's look.
TEST(RasterizerLooksPlace, GivesTheLookOfTheDrawsStamp) {
  // The first two pictures have the same size but other pixels, so the picture itself must be part
  // of the key. The largest draws stay below 256 pixels, so looks are made at first sight and one
  // request is enough for the comparison.
  const Bitmap pictures[] = {Varied(9, 7, 1), Varied(9, 7, 2), Varied(12, 10, 3)};
  // The last source reaches past the smaller pictures.
  const Rect sources[] = {{0, 0, 9, 7}, {2, 1, 5, 4}, {3, 2, 5, 4}, {3, 2, 6, 4}, {4, 3, 8, 6}};
  const Color tints[] = {Color::White(), {1, 1, 1, 0.5f}, {0.5f, 1, 1, 1}, {0.9f, 0.3f, 0.6f, 1}};
  const float sizes[] = {4.1f, 6.6f, 6.9f, 13.333333f};
  Rasterizer::Looks looks;
  int placedDraws = 0;
  for (const Bitmap& picture : pictures)
    for (const Rect& src : sources)
      for (const Color& tint : tints)
        for (float size : sizes)
          for (int flips = 0; flips < 4; ++flips)
            for (int n = 0; n < 64; ++n) {
              // x steps from -3 to 37.5 and y adds quarters of the run at 0.35 apart to steps of
              // 3, which spreads the draws over many fractions of a pixel.
              const float x = -3.f + 2.7f * float(n % 16), y = 0.35f * float(n / 16) + 3.f * float(n % 3);
              const Rect dst{x, y, size, size * 0.8f};
              const bool flipX = flips & 1, flipY = flips & 2;
              const Rasterizer::Looks::Placed placed = looks.Place(picture, src, dst, tint, flipX, flipY);
              const Rasterizer::Stamp stamp = Rasterizer::Prepare(picture, src, dst, tint, flipX, flipY);
              ASSERT_FALSE(stamp.empty());
              ASSERT_EQ(placed.look, looks.Find(stamp)) << x << " " << y << " " << size << " " << flips;
              EXPECT_TRUE(placed.covered.x0 == stamp.covered.x0 && placed.covered.y0 == stamp.covered.y0 &&
                          placed.covered.x1 == stamp.covered.x1 && placed.covered.y1 == stamp.covered.y1);
              ++placedDraws;
            }
  // The factors are the sizes of the tables and loops above, 61,440 draws in all, and must change
  // with them.
  EXPECT_EQ(placedDraws, 3 * 5 * 4 * 4 * 4 * 64);
}

// kEmpty means there is nothing to draw and kNone that there is, but without a look, so the caller
// has to draw the stamp. A width of 0.2 from 3.2 ends at 3.4, short of the centre at 3.5, and is
// therefore empty.
TEST(RasterizerLooksPlace, EmptyAndBigDraws) {
  const Bitmap picture = Varied(8, 8, 6);
  const Rect src{0, 0, 8, 8};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Rect src, dst;
    Color tint;
    int look;
  };
  const Case cases[] = {
      {src, {0, 0, 0, 16}, Color::White(), Rasterizer::Looks::kEmpty},
      {src, {3.2f, 0, 0.2f, 16}, Color::White(), Rasterizer::Looks::kEmpty},  // between two pixel centres
      {src, {nan, 0, 16, 16}, Color::White(), Rasterizer::Looks::kEmpty},
      {src, {0, 0, 16, 16}, Color::Clear(), Rasterizer::Looks::kEmpty},
      {{8, 8, 4, 4}, {0, 0, 16, 16}, Color::White(), Rasterizer::Looks::kEmpty},  // outside the picture
      {src, {0, 0, 129, 16}, Color::White(), Rasterizer::Looks::kNone},
      {src, {-1e12f, 0, 2e12f, 16}, Color::White(), Rasterizer::Looks::kNone},
  };
  for (const Case& c : cases) {
    Rasterizer::Looks looks;
    // A big draw gets kNone at its first request even if a look may follow, so the second request
    // shows that these are refused for their size.
    for (int twice = 0; twice < 2; ++twice)
      EXPECT_EQ(looks.Place(picture, c.src, c.dst, c.tint, false, false).look, c.look) << c.dst.x << " " << c.dst.width;
  }
}

}  // namespace
}  // namespace platform
