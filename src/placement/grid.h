#pragma once
// The planner's grid: one cell per world unit, x from -39 to 40 and y from
// -29 to 30. Users see cells counted from 1 (x + 40, y + 30).
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "storage/world_grid.h"

namespace placement {

inline constexpr int kMinCellX = storage::kGridMinX;
inline constexpr int kMaxCellX = storage::kGridMaxX;
inline constexpr int kMinCellY = storage::kGridMinY;
inline constexpr int kMaxCellY = storage::kGridMaxY;
inline constexpr float kSameCellSqrDistance = 1e-10f;

// The cell of a world point: the nearest whole number in each axis, a half
// going to the even neighbour.
platform::Vector2 SnapToCell(platform::Vector2 world);
bool IsInsideGrid(platform::Vector2 cell);
// Two positions stand on the same cell when they (nearly) coincide.
bool SameCell(platform::Vector3 a, platform::Vector3 b);
// The cells of the straight line from cell `from` to cell `to`, both
// included, each once, in order: the cells a drag passed over between two
// frames (the usual line-drawing walk, a step in the longer axis each cell).
std::vector<platform::Vector2> GridLine(platform::Vector2 from, platform::Vector2 to);
// "41, 31" for the cell (1, 1).
std::string CellLabel(platform::Vector2 cell);

}  // namespace placement
