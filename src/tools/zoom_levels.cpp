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

std::string ZoomLabel(float size, float screenHeight) {
  if (size <= 0 || screenHeight <= 0) return {};
  const float pixelsPerCell = screenHeight / (2 * size);
  return std::to_string(std::lround(100 * pixelsPerCell / kActualSizePixelsPerCell)) + "%";
}

}  // namespace tools
