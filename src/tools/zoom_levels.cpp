#include "tools/zoom_levels.h"

#include <algorithm>
#include <cmath>

namespace tools {

float SizeShowingWhole(float size, float shownWidth, float shownHeight, float worldWidth, float worldHeight) {
  if (size <= 0 || shownWidth <= 0 || shownHeight <= 0) return 0;
  return std::max(worldWidth * size / shownWidth, worldHeight * size / shownHeight);
}

float SizeAtPixelsPerCell(float screenHeight, float pixelsPerCell) {
  return pixelsPerCell > 0 ? screenHeight / (2 * pixelsPerCell) : 0;
}

namespace {

constexpr float kZoomStepFactor = 1.25f;

// Whole pixels a cell for one step from pixelsPerCell: about a quarter more
// or fewer, and at least one whole pixel away from where it is.
float WholeStepFrom(float pixelsPerCell, ZoomStep step) {
  if (step == ZoomStep::In)
    return std::max(std::floor(pixelsPerCell) + 1, std::round(pixelsPerCell * kZoomStepFactor));
  return std::min(std::ceil(pixelsPerCell) - 1, std::round(pixelsPerCell / kZoomStepFactor));
}

}  // namespace

float NextWholeZoomSize(float size, float screenHeight, ZoomStep step, float minSize, float maxSize) {
  if (size <= 0 || screenHeight <= 0 || minSize <= 0 || maxSize < minSize) return size;
  const float pixelsPerCell = screenHeight / (2 * size);
  // The whole levels the limits allow; a hair of slack keeps a limit that
  // is itself a whole level from being lost to rounding.
  const float fewest = std::max(1.f, std::ceil(screenHeight / (2 * maxSize) - 1e-4f));
  const float most = std::floor(screenHeight / (2 * minSize) + 1e-4f);
  if (fewest > most) return size;
  const float wanted = std::clamp(WholeStepFrom(pixelsPerCell, step), fewest, most);
  const bool movesTheRightWay = step == ZoomStep::In ? wanted > pixelsPerCell : wanted < pixelsPerCell;
  return movesTheRightWay ? SizeAtPixelsPerCell(screenHeight, wanted) : size;
}

platform::Vector2 CentreKeepingPoint(platform::Vector2 centre, platform::Vector2 anchor, float oldSize,
                                     float newSize) {
  if (oldSize <= 0) return centre;
  return anchor + (centre - anchor) * (newSize / oldSize);
}

std::string ZoomLabel(float size, float screenHeight) {
  if (size <= 0 || screenHeight <= 0) return {};
  const float pixelsPerCell = screenHeight / (2 * size);
  return std::to_string(std::lround(100 * pixelsPerCell / kActualSizePixelsPerCell)) + "%";
}

}  // namespace tools
