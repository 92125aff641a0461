#include "placement/grid.h"

#include <charconv>

namespace placement {
namespace {

// Shortest decimal form of a float, so whole cells read without a fraction.
std::string ShortDecimal(float value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

platform::Vector2 SnapToCell(platform::Vector2 world) {
  return {platform::RoundToEven(world.x), platform::RoundToEven(world.y)};
}

bool IsInsideGrid(platform::Vector2 cell) {
  return cell.x >= kMinCellX && cell.x <= kMaxCellX && cell.y >= kMinCellY && cell.y <= kMaxCellY;
}

bool SameCell(platform::Vector3 a, platform::Vector3 b) { return (a - b).SqrMagnitude() < kSameCellSqrDistance; }

std::string CellLabel(platform::Vector2 cell) {
  return ShortDecimal(cell.x + (1 - kMinCellX)) + ", " + ShortDecimal(cell.y + (1 - kMinCellY));
}

}  // namespace placement
