// What the opaque draws of a tile cover, as the boxes a big draw under
// them is still drawn in.
#include "platform/render/tile_cover.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Box = Rasterizer::PixelBox;

// Keeps the boxes in the order the cover reports them, which lets a test look at the first one.
std::vector<Box> Uncovered(const TileCover& cover, const Box& area) {
  std::vector<Box> boxes;
  cover.ForEachUncovered(area, [&](const Box& box) { boxes.push_back(box); });
  return boxes;
}

// Boxes are half open: x1 and y1 are already outside.
bool Inside(const std::vector<Box>& boxes, int x, int y) {
  for (const Box& b : boxes)
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
  return false;
}

TEST(TileCover, NothingCoveredGivesTheWholeArea) {
  TileCover cover;
  // The tile starts at (256, 512), and areas are given in the same coordinates, not relative to
  // that corner.
  cover.Clear(256, 512);
  EXPECT_TRUE(cover.empty());
  EXPECT_EQ(Uncovered(cover, {260, 520, 400, 700}), (std::vector<Box>{{260, 520, 400, 700}}));
  EXPECT_TRUE(Uncovered(cover, {260, 520, 260, 700}).empty()) << "an empty area draws nothing";
}

TEST(TileCover, ACoveredBlockIsLeftOutAndAPartlyCoveredOneIsNot) {
  TileCover cover;
  cover.Clear(0, 0);
  cover.Add({0, 0, 32, 16});   // blocks (0, 0) and (1, 0) whole
  cover.Add({40, 0, 47, 16});  // part of block (2, 0)
  cover.Add({-50, 200, 400, 600});  // cut to the tile: rows of blocks 12 to 15
  const std::vector<Box> boxes = Uncovered(cover, {0, 0, 256, 256});
  // The part from 40 to 47 does not fill its 16 pixel block, so that block is still drawn and the
  // box runs unbroken from 32 to 256.
  EXPECT_EQ(boxes.front(), (Box{32, 0, 256, 16})) << "the row of blocks from the first one not covered";
  // The cover begins at y = 200, inside the blocks from 192 to 208, so 208 is the first row
  // covered whole.
  for (const Box& b : boxes) EXPECT_LT(b.y0, 208) << "rows of blocks covered whole are left out";
  for (int y = 0; y < 200; y += 3)
    for (int x = 0; x < 256; x += 3) {
      const bool covered = (y < 16 && (x < 32 || (x >= 40 && x < 47))) || y >= 200;
      // Checked one way: an uncovered pixel must be in some box, but a covered one may be drawn
      // too, since partly covered blocks are kept.
      if (!covered) {
        EXPECT_TRUE(Inside(boxes, x, y)) << x << ", " << y;
      }
    }
}

TEST(TileCover, BoxesStayInsideTheArea) {
  TileCover cover;
  cover.Clear(0, 0);
  cover.Add({16, 16, 48, 48});
  // The area's edges are not multiples of 16, so boxes have to be cut to the area and not to whole
  // blocks.
  for (const Box& b : Uncovered(cover, {10, 5, 70, 60})) {
    EXPECT_GE(b.x0, 10);
    EXPECT_GE(b.y0, 5);
    EXPECT_LE(b.x1, 70);
    EXPECT_LE(b.y1, 60);
  }
  cover.Clear(0, 0);
  EXPECT_TRUE(cover.empty()) << "clearing forgets what was covered";
  EXPECT_EQ(Uncovered(cover, {16, 16, 48, 48}), (std::vector<Box>{{16, 16, 48, 48}}));
}

}  // namespace
}  // namespace platform
