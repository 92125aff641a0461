// The minimap's picture and the view's place on it, without a scene.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/texture.h"
#include "tools/minimap_picture.h"

namespace tools {
namespace {

using platform::Rgba8;

constexpr Rgba8 kRed{200, 0, 0, 255}, kBlue{0, 0, 200, 255}, kGreen{0, 200, 0, 255};

bool Same(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(MinimapPictureTest, EachCellShowsItsTopItemOverTheSkyAndTheBaseRowsTheFrame) {
  // A dot holds its cell, its drawing order and its colour. The red dot with order 3 comes before
  // the blue one with order 1, so the order decides and not the place in the list. Dots beyond the
  // grid must be dropped, not moved to the edge, where (41, 0) would colour cell (40, 0).
  const std::vector<MinimapDot> dots{
      {0, 0, 3, kRed},    {0, 0, 1, kBlue},                    // the block over a background
      {5, 7, 2, kBlue},   {5, 7, 2, kGreen},                   // equal orders: the later one
      {-39, 30, 1, kRed}, {40, -26, 1, kBlue},                 // the corners above the base
      {41, 0, 9, kGreen}, {0, 31, 9, kGreen}, {-40, 0, 9, kGreen},  // beyond the grid
  };
  const platform::Bitmap picture = DrawMinimap(dots);
  ASSERT_EQ(picture.width(), 80);
  ASSERT_EQ(picture.height(), 60);
  // Cells run from -39 to 40 and from -29 to 30, so adding 39 and 29 gives pixels 0 to 79 and 0 to
  // 59.
  auto at = [&](int x, int y) { return picture.at(x + 39, y + 29); };
  EXPECT_TRUE(Same(at(0, 0), kRed));
  EXPECT_TRUE(Same(at(5, 7), kGreen));
  EXPECT_TRUE(Same(at(-39, 30), kRed));  // the top row is the picture's last
  EXPECT_TRUE(Same(at(40, -26), kBlue));
  EXPECT_TRUE(Same(at(1, 0), kMinimapSky));
  EXPECT_TRUE(Same(at(40, 0), kMinimapSky));
  EXPECT_TRUE(Same(at(0, -29), kMinimapFrame));
  EXPECT_TRUE(Same(at(12, -27), kMinimapFrame));
}

TEST(MinimapPictureTest, TheViewIsCutToThePictureAndPointsMapBackToTheWorld) {
  // A cell reaches half a unit to each side, so the grid's lower left corner is (-39.5, -29.5).
  // The view's left edge becomes -10.5 + 39.5 = 29 and its bottom -5.5 + 29.5 = 24.
  EXPECT_EQ(ViewOnMinimap({-10.5f, -5.5f}, {9.5f, 4.5f}), (platform::Rect{29, 24, 20, 10}));
  EXPECT_EQ(ViewOnMinimap({-100, -100}, {100, 100}), (platform::Rect{0, 0, 80, 60}));
  EXPECT_EQ(ViewOnMinimap({30.5f, 20.5f}, {60, 50}), (platform::Rect{70, 50, 10, 10}));
  const platform::Vector2 centre = WorldOfMinimap({39.5f, 29.5f});
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
}

TEST(MinimapPictureTest, TheMeanColourWeighsPixelsByTheirOpacity) {
  platform::Bitmap pixels(2, 2);
  pixels.at(0, 0) = {255, 0, 0, 255};
  pixels.at(1, 0) = {0, 0, 255, 255};
  pixels.at(0, 1) = {0, 255, 0, 0};  // clear: not counted
  auto sprite = platform::Sprite::Create(platform::Texture::Fixed(pixels), 2);
  const Rgba8 mean = MeanColour(*sprite);
  // Red is (255 + 0) / 2 = 127.5, rounded to 128; the clear green pixel adds neither colour nor
  // weight.
  EXPECT_EQ(mean.r, 128);
  EXPECT_EQ(mean.g, 0);
  EXPECT_EQ(mean.b, 128);
  EXPECT_EQ(mean.a, 255);
  // A sprite without a picture has no pixels to weigh, and its red reads as a middle 128.
  const platform::Sprite empty;
  EXPECT_EQ(MeanColour(empty).r, 128);
}

}  // namespace
}  // namespace tools
