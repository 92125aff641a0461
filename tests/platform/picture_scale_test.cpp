#include "platform/render/picture_scale.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PictureScale, FitsInsideKeepingTheAspectAndNeverGrows) {
  struct Case {
    PixelSize picture, box, fitted;
  };
  const Case cases[] = {
      {{1440, 1080}, {234, 172}, {229, 172}},  // a world's thumbnail in its list entry
      {{1440, 1080}, {400, 100}, {133, 100}},
      {{1080, 1440}, {234, 172}, {129, 172}},
      {{100, 50}, {400, 400}, {100, 50}},      // already small enough
      {{1000, 1}, {10, 10}, {10, 1}},          // never below one pixel
      {{0, 10}, {10, 10}, {0, 0}},             // no picture
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitInside(c.picture, c.box), c.fitted)
        << c.picture.width << " x " << c.picture.height << " in " << c.box.width << " x " << c.box.height;
}

TEST(PictureScale, EachNewPixelIsTheAverageOfThePixelsItStandsFor) {
  Bitmap picture(4, 2);
  const Rgba8 left[] = {{0, 0, 0, 255}, {100, 40, 0, 255}, {200, 0, 80, 255}, {100, 0, 0, 255}};
  picture.at(0, 0) = left[0];
  picture.at(1, 0) = left[1];
  picture.at(0, 1) = left[2];
  picture.at(1, 1) = left[3];
  for (int x = 2; x < 4; ++x)
    for (int y = 0; y < 2; ++y) picture.at(x, y) = {10, 20, 30, 255};
  Bitmap small = ScaleDownToFit(picture, {2, 2});
  ASSERT_EQ(small.width(), 2);
  ASSERT_EQ(small.height(), 1);
  EXPECT_EQ(small.at(0, 0), (Rgba8{100, 10, 20, 255}));
  EXPECT_EQ(small.at(1, 0), (Rgba8{10, 20, 30, 255}));
}

// Blocks of 4 x 4 pixels, each pixel different: every new pixel, in every
// row and column, is the rounded mean of its own block, however the rows
// are handed over.
TEST(PictureScale, EveryRowAndColumnAveragesItsOwnBlock) {
  Bitmap picture(12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x)
      picture.at(x, y) = {std::uint8_t(x * 20 + y), std::uint8_t(y * 30), std::uint8_t((x * 7 + y * 13) % 256),
                          std::uint8_t(255 - x - y)};
  Bitmap expected(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      unsigned sum[4] = {};
      for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
        for (int sx = 4 * x; sx < 4 * x + 4; ++sx) {
          const Rgba8 p = picture.at(sx, sy);
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
        }
      auto mean = [](unsigned s) { return std::uint8_t((s + 8) / 16); };
      expected.at(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
  EXPECT_EQ(ScaleDownToFit(picture, {3, 3}), expected);
  RowShrinker shrinker({12, 8}, {3, 2});
  for (int y = 7; y >= 0; --y) shrinker.Add(picture.data() + y * 12);
  EXPECT_EQ(shrinker.Take(), expected);
}

TEST(PictureScale, AThumbnailKeepsTheLookOfTheWhole) {
  // Fine stripes, one pixel each: sampling every sixth pixel would show one
  // colour; the average shows their mix.
  Bitmap stripes(1440, 1080);
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1440; ++x) stripes.at(x, y) = x % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255};
  Bitmap small = ScaleDownToFit(stripes, {234, 172});
  ASSERT_EQ(small.width(), 229);
  ASSERT_EQ(small.height(), 172);
  for (int x : {0, 100, 228}) {
    EXPECT_NEAR(small.at(x, 50).r, 128, 25) << x;
    EXPECT_EQ(small.at(x, 50).a, 255);
  }
}

TEST(PictureScale, APictureThatFitsComesBackAsItIs) {
  Bitmap picture(3, 2, {1, 2, 3, 4});
  picture.at(2, 1) = {9, 9, 9, 9};
  Bitmap same = ScaleDownToFit(picture, {10, 10});
  EXPECT_EQ(same.pixels(), picture.pixels());
}

}  // namespace
}  // namespace platform
