#pragma once
// What the frame loop needs from the machine it runs on: events in, the
// length of the next frame, the drawn frame out, and the few window and
// clipboard services. The SDL backend serves a real window; the headless
// one serves tests, the command-line tools and scripted runs.
//
// The running backend is registered as the engine service `Backend`, so
// Application and Clipboard reach it without a global.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/core/engine.h"

namespace platform {

class Bitmap;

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
  // Shows `frame`, which differs from the frame shown before it only in its
  // rows from `firstRow` up to `endRow` (counted from the bottom); backends
  // that cannot show part of a window show it all.
  virtual void PresentRows(const Bitmap& frame, int /*firstRow*/, int /*endRow*/) { Present(frame); }
  // Sleeps until an event comes, Wake is called or `seconds` pass, and
  // returns the seconds slept, which the caller passes to the clock; the
  // coming frame then stands for the time since the last one without the
  // sleep. Backends that do not pace return at once.
  virtual double WaitForEvents(double /*seconds*/) { return 0; }
  // Ends a WaitForEvents; callable from any thread.
  virtual void Wake() {}

  virtual void SetFullScreen(bool on) = 0;
  virtual void SetTitle(const std::string& /*title*/) {}
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;
};

// Windows count pixels from the top left; the engine from the lower left.
// Pixel row y from the top is screen row height - 1 - y.
inline Vector2 ScreenPointFromWindowPixel(float x, float y, int screenHeight) {
  return {x, float(screenHeight) - 1 - y};
}

// A function that any thread may call to wake the engine's running
// backend (work finished elsewhere has something to show); it does nothing
// when there is none, or once it is gone.
inline std::function<void()> WakerOf(const Engine& engine) {
  std::weak_ptr<Backend> backend = engine.GetSharedService<Backend>();
  return [backend] {
    if (auto running = backend.lock()) running->Wake();
  };
}

}  // namespace platform
