#pragma once
// The world as the planner shows it and as its pictures draw it, built the
// same way for the planner scene and for the command line's world picture:
// the world background, the base area (the frame of the 80 x 60 grid and the
// three base rows), the placement root ("Block Placement") and the export
// camera with the flat background pictures. The world picture scales the
// placement root, the base area and the flat backgrounds together, so all
// it shows grows alike.
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace exporter {
class ToPNG;
}

namespace tools {
class BackgroundChanger;
}

namespace scenes {

struct WorldStage {
  tools::BackgroundChanger* background = nullptr;
  platform::GameObject* baseArea = nullptr;
  platform::GameObject* placementRoot = nullptr;
  exporter::ToPNG* exporter = nullptr;
};

// The live world background goes under `backgroundParent` (the planner's
// camera; none: a root object). Notices of written pictures go to `canvas`
// when there is one. Without `withBaseRows` the caller builds the base rows
// into the base area itself (the planner's palette does).
WorldStage BuildWorldStage(platform::Transform* backgroundParent, platform::Transform* canvas, bool withBaseRows);

}  // namespace scenes
