#pragma once
// The frame loop of a run: ask the backend how long the frame is, take its
// events, run the engine's frame, draw and show the picture when the
// backend shows frames. Quitting runs the components' quit handlers once and
// saves the preferences.
#include <memory>

#include "platform/services/backend.h"
#include "platform/render/bitmap.h"

namespace platform {

class Engine;

class AppLoop {
 public:
  // Registers the backend as the engine's Backend service for the run.
  AppLoop(Engine& engine, std::shared_ptr<Backend> backend);

  void Step();
  // Steps until quitting is requested, then Finish.
  void Run();
  // The quit handlers and the preference save; runs once, however often called.
  void Finish();

  // Draws the current state at the screen's size (cameras, then the
  // interface) and returns the picture.
  const Bitmap& DrawFrame();
  const Bitmap& lastFrame() const { return frame_; }

  Engine& engine() { return engine_; }
  Backend& backend() { return *backend_; }

 private:
  Engine& engine_;
  std::shared_ptr<Backend> backend_;
  Bitmap frame_;
  bool finished_ = false;
};

}  // namespace platform
