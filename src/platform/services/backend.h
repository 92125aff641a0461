#pragma once
// What the frame loop needs from the machine it runs on: events in, the
// length of the next frame, the drawn frame out, and the few window and
// clipboard services. The SDL backend serves a real window; the headless
// one serves tests, the command-line tools and scripted runs.
//
// The running backend is registered as the engine service `Backend`, so
// Application and Clipboard reach it without a global.
#include <string>

#include "platform/base/math.h"

namespace platform {

class Bitmap;
class Engine;

class Backend {
 public:
  virtual ~Backend() = default;

  // Moves the pending events into the engine's input and screen size. A
  // request to close the window becomes Engine::RequestQuit.
  virtual void PumpEvents(Engine& engine) = 0;
  // Seconds the coming frame stands for (waits for the frame's turn when
  // the backend paces itself).
  virtual double NextFrameTime() = 0;
  // Whether frames are shown, so the loop draws every frame.
  virtual bool showsFrames() const = 0;
  virtual void Present(const Bitmap& frame) = 0;

  virtual void SetFullScreen(bool on) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;
};

// Windows count pixels from the top left; the engine from the lower left.
// Pixel row y from the top is screen row height - 1 - y.
inline Vector2 ScreenPointFromWindowPixel(float x, float y, int screenHeight) {
  return {x, float(screenHeight) - 1 - y};
}

}  // namespace platform
