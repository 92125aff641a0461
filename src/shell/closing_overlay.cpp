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
  float left = seconds > 0 ? 1.f - static_cast<float>(elapsed / seconds) : 0.f;
  image->color.a = startAlpha * platform::Clamp(left, 0, 1);
  if (left > 0) platform::Engine::Current().RequestFrame();
}

}  // namespace shell
