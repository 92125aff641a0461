#pragma once
// The frame loop of a run: ask the backend how long the frame is, take its
// events, run the engine's frame, draw and show the picture when the
// backend shows frames. Quitting runs the components' quit handlers once and
// saves the preferences.
//
// A loop that shows frames shows only pictures that differ from the one on
// screen, and once a frame has drawn the same picture as the one before it
// sleeps until the engine has work (Engine::SecondsUntilWork), an event or
// a wake comes, or the next step of the renderers' animations
// (SpriteAnimations): an idle window costs next to nothing. Such a step
// runs no frame of the engine, so nothing but the clock has moved: the
// cameras draw only the animations' changes, and the picture shown stands
// until the next step, with no frame to check it.
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/render/bitmap.h"
#include "platform/render/rasterizer.h"
#include "platform/services/backend.h"

namespace platform {

class Engine;

class AppLoop {
 public:
  static constexpr int kSettledFrames = 1;

  // Registers the backend as the engine's Backend service for the run.
  AppLoop(Engine& engine, std::shared_ptr<Backend> backend);

  // One frame; an idle loop first sleeps, at most until clock time `wakeBy`.
  void Step(double wakeBy = std::numeric_limits<double>::infinity());
  // Steps until quitting is requested and confirmed (Engine::ConfirmQuit),
  // then Finish.
  void Run();
  // The quit handlers and the preference save; runs once, however often called.
  void Finish();

  // Draws the current state at the screen's size (cameras, then the
  // interface) and returns the picture; `onlyTheClockMoved` since the last
  // drawing (Camera::RenderAllCameras).
  const Bitmap& DrawFrame(bool onlyTheClockMoved = false);
  // The pixels of that frame that may differ from the one shown before
  // (Camera::RenderAllCameras).
  const Rasterizer::PixelBox& drawnAnew() const { return drawnAnew_; }
  // Whether the loop would sleep before its next frame.
  bool idle() const;

  // Writes a line per frame to `file`: its clock time and scene, then the
  // sleep before it, the engine's frame, the drawing and the present in
  // milliseconds, and whether it was shown.
  bool LogFramesTo(const std::filesystem::path& file);

  Engine& engine() { return engine_; }
  Backend& backend() { return *backend_; }

 private:
  // Whether it slept until a step of the animations alone.
  bool SleepUntilWork(double wakeBy);
  // Draws and shows a step of the animations, with no frame of the engine.
  void StepAnimations(double slept);
  void LogFrame(double slept, double work, double draw, double present, bool shown);
  // Shows the frame drawn now when it differs from the one shown.
  bool PresentIfChanged();

  Engine& engine_;
  std::shared_ptr<Backend> backend_;
  Bitmap frame_;
  Bitmap shown_;
  Rasterizer::PixelBox drawnAnew_;
  int sameFrames_ = 0;
  bool finished_ = false;
  std::ofstream frameLog_;
};

}  // namespace platform
