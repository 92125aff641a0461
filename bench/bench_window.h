#pragma once
// The app's own window backend for the benchmarks that present frames. It
// opens on the display the run has (run under Xvfb for the figure a user
// sees); without one, SDL's "dummy" display still takes every frame through
// the same software renderer, without the copy to an X server.
//
// A planner run that presents its frames registers the window as the
// engine's Backend, as the app's loop does, so its parts know frames are
// shown.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/runs/sdl_backend.h"

namespace benchwindow {

inline std::shared_ptr<platform::SdlBackend> OpenWindow(std::string* error) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  return platform::SdlBackend::Open({1280, 800}, error);
}

inline const char* DisplayName() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver ? driver : "x11";
}

}  // namespace benchwindow
