#include "platform/runs/app_loop.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/services/player_prefs.h"

namespace platform {

AppLoop::AppLoop(Engine& engine, std::shared_ptr<Backend> backend) : engine_(engine), backend_(std::move(backend)) {
  engine_.SetService<Backend>(backend_);
}

void AppLoop::Step() {
  double frameTime = backend_->NextFrameTime();
  backend_->PumpEvents(engine_);
  engine_.Frame(frameTime);
  if (backend_->showsFrames()) backend_->Present(DrawFrame());
}

void AppLoop::Run() {
  while (!engine_.quitRequested()) Step();
  Finish();
}

void AppLoop::Finish() {
  if (finished_) return;
  finished_ = true;
  engine_.NotifyQuit();
  PlayerPrefs::Save();
}

const Bitmap& AppLoop::DrawFrame() {
  const Screen& screen = engine_.screen;
  if (frame_.width() != screen.width || frame_.height() != screen.height)
    frame_ = Bitmap(screen.width, screen.height);
  frame_.Fill({0, 0, 0, 255});
  Camera::RenderAllCameras(frame_);
  Canvas::RenderAll(frame_);
  return frame_;
}

}  // namespace platform
