#pragma once
// Opens the real planner scene, as the app does, at the window size the
// layout is made for, and runs its first two frames (start-up done).
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "support/ui_driver.h"

namespace testsupport {

inline void OpenPlannerScene(platform::Engine& engine, UiDriver& ui) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  engine.screen = {1280, 800};
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(scenes::kPlannerScene);
  ui.Frames(2);
}

}  // namespace testsupport
