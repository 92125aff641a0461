#pragma once
// The grid every world is laid on: one cell per world unit, x from -39 to
// 40 and y from -29 to 30. A stored item stands on the cell nearest its
// position (a half going to the even neighbour), as the planner places it.
#include "platform/base/math.h"

namespace storage {

inline constexpr int kGridMinX = -39;
inline constexpr int kGridMaxX = 40;
inline constexpr int kGridMinY = -29;
inline constexpr int kGridMaxY = 30;

inline bool IsOnTheGrid(float x, float y) {
  const float cellX = platform::RoundToEven(x), cellY = platform::RoundToEven(y);
  return cellX >= kGridMinX && cellX <= kGridMaxX && cellY >= kGridMinY && cellY <= kGridMaxY;
}

}  // namespace storage
