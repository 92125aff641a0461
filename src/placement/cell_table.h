#pragma once
// Values by grid cell: the world's cells and a margin around them in one
// array that stays in cache, cells farther out (an item can be loaded
// anywhere) in a node-based map. A value keeps its address for as long as
// it is in the table; the array is made whole on the first value.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "placement/grid.h"

namespace placement {

template <class T, int kMargin>
class CellTable {
 public:
  T* Find(int x, int y) {
    if (IsNear(x, y)) return near_.empty() ? nullptr : &near_[NearSlot(x, y)];
    auto far = far_.find(KeyOf(x, y));
    return far == far_.end() ? nullptr : &far->second;
  }
  const T* Find(int x, int y) const { return const_cast<CellTable*>(this)->Find(x, y); }

  // The cell's value, made when it has none.
  T& At(int x, int y) {
    if (!IsNear(x, y)) return far_[KeyOf(x, y)];
    if (near_.empty()) near_.resize(kNearCells);
    return near_[NearSlot(x, y)];
  }

  // Forgets a cell beyond the array (one in it stays).
  void DropFar(int x, int y) {
    if (!IsNear(x, y)) far_.erase(KeyOf(x, y));
  }

  template <class Visit>
  void ForEach(Visit&& visit) {
    for (T& value : near_) visit(value);
    for (auto& far : far_) visit(far.second);
  }

 private:
  static constexpr int kMinX = kMinCellX - kMargin, kMaxX = kMaxCellX + kMargin;
  static constexpr int kMinY = kMinCellY - kMargin, kMaxY = kMaxCellY + kMargin;
  static constexpr int kWidth = kMaxX - kMinX + 1;
  static constexpr std::size_t kNearCells = std::size_t(kWidth) * (kMaxY - kMinY + 1);

  static bool IsNear(int x, int y) { return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY; }
  static std::size_t NearSlot(int x, int y) { return std::size_t(y - kMinY) * kWidth + std::size_t(x - kMinX); }
  static std::int64_t KeyOf(int x, int y) { return (std::int64_t(x) << 32) ^ std::int64_t(std::uint32_t(y)); }

  std::vector<T> near_;
  std::unordered_map<std::int64_t, T> far_;
};

}  // namespace placement
