#include "platform/runs/app_loop.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_animations.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Also moves the mark to now, so successive calls time adjoining stages without gaps.
double MillisecondsSince(Clock::time_point& mark) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
  mark = now;
  return ms;
}

bool SamePicture(const Bitmap& a, const Bitmap& b) {
  // The sizes must match first, or memcmp could read past the smaller picture.
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.data(), b.data(), std::size_t(a.width()) * std::size_t(a.height()) * sizeof(Rgba8)) == 0;
}

}  // namespace

AppLoop::AppLoop(Engine& engine, std::shared_ptr<Backend> backend) : engine_(engine), backend_(std::move(backend)) {
  engine_.SetService<Backend>(backend_);
  // A job that ends while the window sleeps has an outcome to deliver.
  engine_.tasks.onFinished = WakerOf(engine_);
}

bool AppLoop::LogFramesTo(const std::filesystem::path& file) {
  frameLog_.open(file, std::ios::out | std::ios::trunc);
  if (frameLog_) frameLog_ << "frame time scene slept_ms engine_ms draw_ms present_ms shown\n";
  return bool(frameLog_);
}

bool AppLoop::idle() const {
  return backend_->showsFrames() && sameFrames_ >= kSettledFrames && engine_.SecondsUntilWork() > 0;
}

// A sleep that lasted as long as asked, to a step of the animations that
// comes before any work, an event or a wake, woke for that step alone.
bool AppLoop::SleepUntilWork(double wakeBy) {
  const double work = std::min(engine_.SecondsUntilWork(), wakeBy - engine_.time.time);
  const double step = SpriteAnimations::Of(engine_).SecondsUntilStep(engine_.time.time);
  const double seconds = std::min(work, step);
  if (!(seconds > 0)) return false;
  const double slept = backend_->WaitForEvents(seconds);
  engine_.PassIdleTime(slept);
  return step < work && slept >= seconds && engine_.SecondsUntilWork() > 0;
}

// The interface over the cameras stands as it was, so the frame differs
// from the one shown only where the steps drew: those rows alone are drawn
// again on the picture shown, and shown. Where that cannot be, the frame
// is drawn whole, its changed rows shown.
void AppLoop::StepAnimations(double slept) {
  Clock::time_point mark = Clock::now();
  const Screen& screen = engine_.screen;
  const bool onShown = shown_.width() == screen.width && shown_.height() == screen.height;
  if (const auto rows = onShown ? Camera::StepAnimationsOnScreen(shown_) : std::nullopt) {
    if (!rows->empty()) Canvas::RenderAll(shown_, *rows);
    const double draw = MillisecondsSince(mark);
    if (!rows->empty()) backend_->PresentRows(shown_, rows->y0, rows->y1);
    sameFrames_ = kSettledFrames;
    return LogFrame(slept, 0, draw, MillisecondsSince(mark), !rows->empty());
  }
  DrawFrame(true);
  const double draw = MillisecondsSince(mark);
  bool shown = false;
  if (frame_.width() != shown_.width() || frame_.height() != shown_.height()) {
    shown = PresentIfChanged();
  } else if (!drawnAnew_.empty()) {
    backend_->PresentRows(frame_, drawnAnew_.y0, drawnAnew_.y1);
    std::swap(frame_, shown_);
    shown = true;
  }
  const double present = MillisecondsSince(mark);
  // Nothing but the clock moves until the next step or work.
  sameFrames_ = kSettledFrames;
  LogFrame(slept, 0, draw, present, shown);
}

void AppLoop::LogFrame(double slept, double work, double draw, double present, bool shown) {
  if (frameLog_)
    frameLog_ << engine_.time.frameCount << ' ' << engine_.time.time << ' ' << engine_.scenes.GetActiveScene().buildIndex()
              << ' ' << slept << ' ' << work << ' ' << draw << ' ' << present << ' '
              << (shown ? "yes" : "same") << '\n';
}

void AppLoop::Step(double wakeBy) {
  Clock::time_point mark = Clock::now();
  const bool animationStep = idle() && SleepUntilWork(wakeBy);
  const double slept = MillisecondsSince(mark);
  if (animationStep) return StepAnimations(slept);
  const double frameTime = backend_->NextFrameTime();
  MillisecondsSince(mark);
  backend_->PumpEvents(engine_);
  engine_.Frame(frameTime);
  const double work = MillisecondsSince(mark);
  if (!backend_->showsFrames()) return;
  DrawFrame();
  const double draw = MillisecondsSince(mark);
  const bool shown = PresentIfChanged();
  const double present = MillisecondsSince(mark);
  LogFrame(slept, work, draw, present, shown);
}

// Drawn frames take turns: the one shown is kept to compare the next with.
bool AppLoop::PresentIfChanged() {
  if (SamePicture(frame_, shown_)) {
    ++sameFrames_;
    return false;
  }
  sameFrames_ = 0;
  backend_->Present(frame_);
  // Swapping avoids a copy; the older picture becomes the buffer that the next frame is drawn
  // into.
  std::swap(frame_, shown_);
  return true;
}

void AppLoop::Run() {
  do {
    while (!engine_.quitRequested()) Step();
  } while (!engine_.ConfirmQuit());
  Finish();
}

void AppLoop::Finish() {
  if (finished_) return;
  // Set before the handlers run, so a handler that calls Finish returns at once. Saving comes last
  // to include preferences the handlers change.
  finished_ = true;
  engine_.NotifyQuit();
  PlayerPrefs::Save();
}

const Bitmap& AppLoop::DrawFrame(bool onlyTheClockMoved) {
  const Screen& screen = engine_.screen;
  if (frame_.width() != screen.width || frame_.height() != screen.height)
    frame_ = Bitmap(screen.width, screen.height);
  drawnAnew_ = Camera::RenderAllCameras(frame_, Rgba8{0, 0, 0, 255}, onlyTheClockMoved);
  Canvas::RenderAll(frame_);
  return frame_;
}

}  // namespace platform
