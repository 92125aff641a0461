#pragma once

#include <string>

namespace platform {

// The window's drawable size in pixels, as the frame is drawn.
struct Screen {
  int width = 1280;
  int height = 800;
  bool fullScreen = false;
  // The window's title, once the app has set one.
  std::string title{};
};

}  // namespace platform
