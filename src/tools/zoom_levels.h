#pragma once
// The planner's fixed zoom levels as orthographic sizes (half the height of
// the camera's view, in cells), and the zoom level the planner shows: 100 %
// is one cell per 32 screen pixels.
#include <string>

#include "platform/base/math.h"

namespace tools {

inline constexpr float kActualSizePixelsPerCell = 32;

// The size at which a world of worldWidth x worldHeight cells fits wholly in
// the part of the view that shows it. shownWidth and shownHeight are that
// part's extent in cells at the current size (they grow with the size).
// Zero when nothing is shown.
float SizeShowingWhole(float size, float shownWidth, float shownHeight, float worldWidth, float worldHeight);

// The size that gives one cell pixelsPerCell screen pixels on a screen
// screenHeight pixels high.
float SizeAtPixelsPerCell(float screenHeight, float pixelsPerCell = kActualSizePixelsPerCell);

// The size one zoom step nearer (In) or further (Out) than size, on a
// screen screenHeight pixels high: about a quarter more or fewer pixels a
// cell, always a whole number of them so every cell is drawn equally wide,
// and within [minSize, maxSize]. size itself when no whole level lies that
// way inside the limits.
enum class ZoomStep { In, Out };
float NextWholeZoomSize(float size, float screenHeight, ZoomStep step, float minSize, float maxSize);

// Where the view's centre goes when its size changes from oldSize to
// newSize so that the world point anchor stays at the same screen pixel.
platform::Vector2 CentreKeepingPoint(platform::Vector2 centre, platform::Vector2 anchor, float oldSize,
                                     float newSize);

// The zoom level of a size, in whole per cent ("100%"); empty for a size or
// screen of no height.
std::string ZoomLabel(float size, float screenHeight);

}  // namespace tools
