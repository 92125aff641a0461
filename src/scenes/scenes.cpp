/*
 * Hands the manager each scene's index, name and builder function; no builder is called here.
 */
#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"

namespace scenes {

void RegisterScenes(platform::SceneManager& scenes) {
  scenes.Register(kMenuScene, "Menu", BuildMenuScene);
  scenes.Register(kPlannerScene, "Planner", BuildPlannerScene);
  scenes.Register(kSetScene, "Set", BuildSetScene);
}

}  // namespace scenes
