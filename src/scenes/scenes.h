#pragma once
// The app's three scenes by build index: 0 the menu, 1 the world planner,
// 2 the outfit designer. Each builder creates the scene's objects with the
// names other parts find them by, lays out the interface and wires fields.
namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace scenes {

inline constexpr int kMenuScene = 0;
inline constexpr int kPlannerScene = 1;
inline constexpr int kSetScene = 2;

void RegisterScenes(platform::SceneManager& scenes);

void BuildMenuScene(platform::Scene& scene);
void BuildPlannerScene(platform::Scene& scene);
void BuildSetScene(platform::Scene& scene);

}  // namespace scenes
