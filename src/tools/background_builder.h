#pragma once
// Builds the world backgrounds from their art (world_backgrounds.h), twice
// over: the planner's live one, whose layers scroll with the camera, and
// flat ones for the world picture and the thumbnail, the same pictures
// without the parallax.
//
// A layer is its picture with one copy at either side, so three widths of
// it stand side by side and the view never reaches past them.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tools/background_changer.h"

namespace tools {

// Behind everything else the cameras draw; a background's layers count up
// from here, farthest first.
inline constexpr int kBackgroundSortingOrder = -300;

// "Background" under `parent` (the main camera, which scales it with its
// zoom; none for a root object), with one object per background, only the
// first shown, and the changer that switches them.
BackgroundChanger* BuildWorldBackground(platform::Transform* parent);

// One hidden object per background under `parent`, in index order, each
// `height` world units tall (at the parent's scale 1) and centred on it.
std::vector<platform::GameObject*> BuildFlatBackgrounds(platform::Transform& parent, float height);

}  // namespace tools
