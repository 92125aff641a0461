#pragma once
// The world as the planner shows it and as its pictures draw it, built the
// same way for the planner scene and for the command line's world picture:
// the base area (the sky over the 80 x 60 grid and the three base rows), the
// placement root ("Block Placement") and the export camera. The world
// picture scales the placement root and the base area together, so all it
// shows grows alike.
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace exporter {
class ToPNG;
}

namespace scenes {

struct WorldStage {
  platform::GameObject* baseArea = nullptr;
  platform::GameObject* placementRoot = nullptr;
  exporter::ToPNG* exporter = nullptr;
};

// Notices of written pictures go to `canvas` when there is one. Without
// `withBaseRows` the caller builds the base rows into the base area itself
// (the planner's palette does).
WorldStage BuildWorldStage(platform::Transform* canvas, bool withBaseRows);

}  // namespace scenes
