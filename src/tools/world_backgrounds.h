#pragma once
// The world backgrounds the planner offers, in the order that gives each
// its index in world files (`WorldData.bg`): append new ones, never reorder.
// Each is two or three layers of generated art ("Worlds/<picture>"),
// farthest first; a layer's factor is the share of the camera's sideways
// movement it follows, so the far sky nearly keeps still on screen while
// the near ground slides by with the world.
#include <span>
#include <vector>

namespace tools {

struct BackgroundLayerArt {
  const char* picture;
  float parallaxFactor;
};

struct WorldBackgroundArt {
  const char* name;
  std::vector<BackgroundLayerArt> layers;
};

std::span<const WorldBackgroundArt> WorldBackgroundList();

// Every layer picture is this many world units across and up, at scale 1:
// the camera scales the background so that its height is the view's.
inline constexpr float kLayerWidthUnits = 40;
inline constexpr float kLayerHeightUnits = 20;

}  // namespace tools
