/*
 * The mode is flipped from its present state, in the frame in which F11 goes down.
 */
#include "platform/runs/full_screen_key.h"

#include "platform/core/engine.h"
#include "platform/services/application.h"

namespace platform {

void FullScreenKey::Update() {
  Engine& engine = Engine::Current();
  if (engine.input.GetKeyDown(KeyCode::F11)) Application::SetFullScreen(!engine.screen.fullScreen);
}

}  // namespace platform
