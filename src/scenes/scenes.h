#pragma once
// The app's three scenes by build index: 0 the menu, 1 the world planner,
// 2 the outfit designer. Each builder creates the scene's objects with the
// names other parts find them by, lays out the interface and wires fields.
namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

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

inline constexpr int kMenuScene = 0;
inline constexpr int kPlannerScene = 1;
inline constexpr int kSetScene = 2;

void RegisterScenes(platform::SceneManager& scenes);

void BuildMenuScene(platform::Scene& scene);
void BuildPlannerScene(platform::Scene& scene);
void BuildSetScene(platform::Scene& scene);

// The planner's off-screen camera for the world picture and the thumbnail:
// it frames the whole grid at 4:3 and draws only when asked. Notices of
// written pictures go to `canvas` when there is one. The pictures show the
// world background that `background` has chosen, flat behind the items.
exporter::ToPNG* BuildExporter(platform::GameObject& placementRoot, platform::Transform* canvas,
                               tools::BackgroundChanger* background = nullptr);

}  // namespace scenes
