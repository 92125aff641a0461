#pragma once
// Which pixels of one of a camera's tiles the opaque draws that come later
// in the frame cover, so that a big draw under them (a world background
// behind a world full of blocks) can leave those pixels out: whatever it
// drew there would be replaced. Pixels are kept as bits; the uncovered
// part is given as boxes of whole 16 x 16 blocks, so a big draw needs a few
// narrower draws rather than one per row.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/render/rasterizer.h"

namespace platform {

class TileCover {
 public:
  static constexpr int kSide = 256;
  static constexpr int kBlock = 16;

  // A tile with nothing covered, whose lower left pixel is `origin`.
  void Clear(int originX, int originY);
  // The pixels of `box` (target pixels) are covered.
  void Add(const Rasterizer::PixelBox& box);
  bool empty() const { return empty_; }
  // Calls `draw` with each box of `area` (target pixels, inside the tile)
  // that holds an uncovered pixel: runs of 16 x 16 blocks along each row of
  // blocks, cut to the area.
  template <class Draw>
  void ForEachUncovered(const Rasterizer::PixelBox& area, Draw&& draw) const;

 private:
  static constexpr int kWords = kSide / 64;
  static constexpr int kBlocks = kSide / kBlock;
  // Whether every pixel of block (bx, by) is covered, worked out once after
  // the last Add.
  bool BlockCovered(int bx, int by) const { return (blocks_[std::size_t(by)] >> bx) & 1; }
  void FindCoveredBlocks() const;
  // The first block from `bx` on in row `by` whose coverage is `covered`, or `end`.
  int NextBlock(int bx, int end, int by, bool covered) const;

  int originX_ = 0, originY_ = 0;
  bool empty_ = true;
  std::array<std::array<std::uint64_t, kWords>, kSide> rows_{};
  mutable std::array<std::uint16_t, kBlocks> blocks_{};
  mutable bool blocksFound_ = false;
};

template <class Draw>
void TileCover::ForEachUncovered(const Rasterizer::PixelBox& area, Draw&& draw) const {
  if (area.empty()) return;
  if (empty_) return draw(area);
  if (!blocksFound_) FindCoveredBlocks();
  const int bx0 = (area.x0 - originX_) / kBlock, bx1 = (area.x1 - originX_ + kBlock - 1) / kBlock;
  const int by0 = (area.y0 - originY_) / kBlock, by1 = (area.y1 - originY_ + kBlock - 1) / kBlock;
  for (int by = by0; by < by1; ++by) {
    const int y0 = std::max(area.y0, originY_ + by * kBlock), y1 = std::min(area.y1, originY_ + (by + 1) * kBlock);
    for (int bx = NextBlock(bx0, bx1, by, false); bx < bx1;) {
      const int end = NextBlock(bx + 1, bx1, by, true);
      draw(Rasterizer::PixelBox{std::max(area.x0, originX_ + bx * kBlock), y0,
                                std::min(area.x1, originX_ + end * kBlock), y1});
      bx = NextBlock(end, bx1, by, false);
    }
  }
}

}  // namespace platform
