/*
 * Raises the image's alpha with engine time since Restart, requesting frames until it is full: 0.1
 * s into 0.25 s gives 0.4.
 */
#include "shell/closing_overlay.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace shell {

void ClosingOverlay::Restart() {
  restartedAt_ = platform::Engine::Current().time.time;
  Update();
}

void ClosingOverlay::Update() {
  if (!image) return;
  double elapsed = platform::Engine::Current().time.time - restartedAt_;
  // Zero or negative seconds count as finished at once.
  float done = seconds > 0 ? static_cast<float>(elapsed / seconds) : 1.f;
  image->color.a = platform::Clamp(done, 0, 1);
  if (done < 1) platform::Engine::Current().RequestFrame();
}

}  // namespace shell
