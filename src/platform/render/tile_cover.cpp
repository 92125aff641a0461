/*
 * Records covered pixels as one bit each, in rows of 64-bit words, and condenses them to one bit
 * per block when asked. Clear sets the origin by which later boxes are shifted and clipped to the
 * tile.
 */
#include "platform/render/tile_cover.h"

#include <algorithm>

namespace platform {

void TileCover::Clear(int originX, int originY) {
  originX_ = originX;
  originY_ = originY;
  // An empty tile's rows are already zero, so the wipe is skipped.
  if (!empty_)
    for (auto& row : rows_) row.fill(0);
  empty_ = true;
}

void TileCover::Add(const Rasterizer::PixelBox& box) {
  const int x0 = std::max(box.x0 - originX_, 0), x1 = std::min(box.x1 - originX_, kSide);
  const int y0 = std::max(box.y0 - originY_, 0), y1 = std::min(box.y1 - originY_, kSide);
  if (x0 >= x1 || y0 >= y1) return;
  empty_ = false;
  blocksFound_ = false;
  // Only the words the box reaches: a world's cells span one or two.
  const int w0 = x0 / 64, w1 = (x1 - 1) / 64;
  std::array<std::uint64_t, kWords> bits{};
  for (int w = w0; w <= w1; ++w) {
    const int from = std::max(x0 - w * 64, 0), to = std::min(x1 - w * 64, 64);
    // Shifting a 64-bit value by 64 is undefined, hence the separate full-word case. A box from x
    // 60 to 70 sets bits 60 to 63 of word 0 and 0 to 5 of word 1.
    const std::uint64_t upTo = to == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << to) - 1;
    bits[std::size_t(w)] = upTo & ~((std::uint64_t(1) << from) - 1);
  }
  for (int y = y0; y < y1; ++y)
    for (int w = w0; w <= w1; ++w) rows_[std::size_t(y)][std::size_t(w)] |= bits[std::size_t(w)];
}

void TileCover::FindCoveredBlocks() const {
  for (int by = 0; by < kBlocks; ++by) {
    std::array<std::uint64_t, kWords> all;
    all.fill(~std::uint64_t(0));
    for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
      for (int w = 0; w < kWords; ++w) all[std::size_t(w)] &= rows_[std::size_t(y)][std::size_t(w)];
    std::uint16_t covered = 0;
    for (int bx = 0; bx < kBlocks; ++bx) {
      constexpr std::uint64_t kAll = (std::uint64_t(1) << kBlock) - 1;
      // Block 5 starts at bit 80: word 1, shift 16. Blocks never straddle words, as 64 is a
      // multiple of 16.
      if (((all[std::size_t(bx * kBlock / 64)] >> (bx * kBlock % 64)) & kAll) == kAll)
        covered = std::uint16_t(covered | (1u << bx));
    }
    blocks_[std::size_t(by)] = covered;
  }
  blocksFound_ = true;
}

int TileCover::NextBlock(int bx, int end, int by, bool covered) const {
  while (bx < end && BlockCovered(bx, by) != covered) ++bx;
  return bx;
}

}  // namespace platform
