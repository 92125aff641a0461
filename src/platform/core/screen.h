#pragma once

namespace platform {

// The window's drawable size in pixels, as the frame is drawn.
struct Screen {
  int width = 1280;
  int height = 800;
  bool fullScreen = false;
};

}  // namespace platform
