// The planner's view: one camera frame step (all ten steps), opening the
// palette on a category grid of 200 buttons, and whole frames of a full
// world as users build them (bench_worlds.h), drawing and presenting
// included, while zooming across the camera's range, the still frame once
// a zoom stops, and while painting a row, and a still frame of a full world
// with and without the world background's three scrolling layers, and at
// other zooms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_planner.h"
#include "bench_window.h"
#include "placement/placed_item.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tools/block_menu.h"
#include "tools/cam.h"
#include "tools/inv_display.h"

namespace {

using benchplanner::Planner;

void BM_CameraFrameStep(benchmark::State& state) {
  Planner planner;
  for (auto _ : state) planner.cam->Update();
  state.SetLabel("goal 20 us");
}
BENCHMARK(BM_CameraFrameStep)->Unit(benchmark::kMicrosecond);

// The props grid, the shipped catalogue's largest, filled up with its own
// slot template to 200 buttons, opened by its category button: the click
// and the drawn frame that shows the grid.
void BM_OpenCategoryGridOf200Buttons(benchmark::State& state) {
  constexpr int kButtons = 200;
  platform::Bitmap screen(1280, 800);
  int buttons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<Planner>();
    auto& roots = planner->engine.scenes.GetActiveScene().roots();
    std::vector<tools::BlockMenu*> menus;
    std::vector<tools::InvDisplay*> palettes;
    for (auto& root : roots) root->GetComponentsInChildren(menus, true);
    for (auto& root : roots) root->GetComponentsInChildren(palettes, true);
    tools::InvDisplay& palette = *palettes.at(0);
    platform::Transform& grid = palette.GridOf(1)->transform();
    while (grid.childCount() < kButtons) palette.slotTemplate(grid)->set_name("Filler");
    buttons = grid.childCount();
    state.ResumeTiming();
    menus.at(0)->PropClick();
    planner->DrawnFrame(screen);
    state.PauseTiming();
    planner.reset();
    state.ResumeTiming();
  }
  state.counters["buttons"] = buttons;
  state.SetLabel("the click and the drawn frame that shows the grid; goal 5 ms");
}
BENCHMARK(BM_OpenCategoryGridOf200Buttons)->Unit(benchmark::kMillisecond);

// The frame as the window runs it: the engine's passes, the drawing, and
// the frame shown in the app's own window, of a full world of `kind`.
class ShownPlanner {
 public:
  ShownPlanner(benchmark::State& state, benchworlds::WorldKind kind) {
    std::string error;
    window_ = benchwindow::OpenWindow(&error);
    if (!window_) {
      state.SkipWithError(error.c_str());
      return;
    }
    planner_.ShowFullWorldIn(window_, kind);
  }
  bool open() const { return window_ != nullptr; }
  // One frame, the zoom key held (toward the camera's nearer limit, then
  // back, and so on) or not; its milliseconds.
  double Frame(bool zooming, bool panning = false) {
    const float sizeBefore = platform::Camera::main()->orthographicSize;
    const auto start = std::chrono::steady_clock::now();
    if (zooming) planner_.engine.input.SetKey(zoomingIn_ ? platform::KeyCode::Equals : platform::KeyCode::Minus, true);
    if (panning) planner_.engine.input.SetKey(panningRight_ ? platform::KeyCode::RightArrow : platform::KeyCode::LeftArrow, true);
    planner_.DrawnFrame(screen_);
    window_->Present(screen_);
    planner_.engine.input.ReleaseAll();
    const double ms = benchclock::MillisecondsSince(start);
    // Zoom steps land on whole pixels a cell, so a limit is where a step
    // no longer changes the size.
    if (zooming && platform::Camera::main()->orthographicSize == sizeBefore) zoomingIn_ = !zoomingIn_;
    return ms;
  }
  // Out for five frames, panning sideways (so that the view stops at a new
  // place each time), then in until the view reaches the camera's limit.
  void ZoomToTheNearestView() {
    const float before = platform::Camera::main()->transform().position().x;
    for (int out = 0; out < 5; ++out) {
      zoomingIn_ = false;
      Frame(true, true);
    }
    if (platform::Camera::main()->transform().position().x == before) panningRight_ = !panningRight_;
    float size = 0;
    do {
      size = platform::Camera::main()->orthographicSize;
      zoomingIn_ = true;
      Frame(true);
    } while (platform::Camera::main()->orthographicSize != size);
    zoomingIn_ = true;
  }

 private:
  std::shared_ptr<platform::SdlBackend> window_;
  Planner planner_;
  platform::Bitmap screen_{1280, 800};
  bool zoomingIn_ = true;
  bool panningRight_ = true;
};

std::string WorldLabel(benchworlds::WorldKind kind) {
  return std::string(benchworlds::KindName(kind)) + " world on " + benchwindow::DisplayName();
}

// The world has been shown once (a view standing still is drawn exactly
// and is no zooming frame).
void BM_ZoomingFrameOfAFullWorld(benchmark::State& state, benchworlds::WorldKind kind) {
  ShownPlanner planner(state, kind);
  if (!planner.open()) return;
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(planner.Frame(true));
  benchplanner::ReportFrames(state, std::move(frames));
  state.SetLabel(WorldLabel(kind) + "; engine + draw + present; goal median 6 ms, slowest 12 ms");
}
BENCHMARK_CAPTURE(BM_ZoomingFrameOfAFullWorld, varied, benchworlds::WorldKind::Varied)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_ZoomingFrameOfAFullWorld, lanterns, benchworlds::WorldKind::Lanterns)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// Round after round, `leadIn` (not counted), then one frame timed, with
// the zoom key held or not.
template <class LeadIn>
void TimeTheFrameAfter(benchmark::State& state, benchworlds::WorldKind kind, LeadIn leadIn, bool zoomKeyHeld) {
  ShownPlanner planner(state, kind);
  if (!planner.open()) return;
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    leadIn(planner);
    state.ResumeTiming();
    frames.push_back(planner.Frame(zoomKeyHeld));
  }
  benchplanner::ReportFrames(state, std::move(frames));
  state.SetLabel(WorldLabel(kind) + "; engine + draw + present");
}

// The frame after a zoom stops: the view stands still and is drawn exactly,
// its looks made anew. Each round zooms three frames, then shows the still
// frame.
void BM_StillFrameAfterZooming(benchmark::State& state, benchworlds::WorldKind kind) {
  TimeTheFrameAfter(
      state, kind,
      [](ShownPlanner& planner) {
        for (int zoom = 0; zoom < 3; ++zoom) planner.Frame(true);
      },
      false);
}
BENCHMARK_CAPTURE(BM_StillFrameAfterZooming, varied, benchworlds::WorldKind::Varied)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_StillFrameAfterZooming, lanterns, benchworlds::WorldKind::Lanterns)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The frame once a zoom in reaches the camera's nearest view, the zoom key
// still held: the view stands still there and is drawn exactly. Each round
// zooms out five frames and back in to the limit.
void BM_StillFrameAtTheNearestZoom(benchmark::State& state, benchworlds::WorldKind kind) {
  TimeTheFrameAfter(state, kind, [](ShownPlanner& planner) { planner.ZoomToTheNearestView(); }, true);
}
BENCHMARK_CAPTURE(BM_StillFrameAtTheNearestZoom, varied, benchworlds::WorldKind::Varied)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_StillFrameAtTheNearestZoom, lanterns, benchworlds::WorldKind::Lanterns)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// Holding the primary button and dragging along an empty row of a full
// world, 80 cells in one second (60 frames): each frame places the Soil
// Blocks the pointer passed. The slowest frame of the drag is the figure.
void BM_PaintingADragAcrossAFullWorld(benchmark::State& state) {
  constexpr int kRow = 0, kFrames = 60;
  platform::Bitmap screen(1280, 800);
  double slowest = 0;
  int placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Planner planner;
    planner.FillWorld(benchworlds::WorldKind::Varied, kRow);
    const auto* camera = platform::Camera::main();
    auto pointerAt = [&](float x) {
      const platform::Vector3 p = camera->WorldToScreenPoint({x, float(kRow), 0});
      planner.engine.input.SetMousePosition({p.x, p.y});
    };
    pointerAt(-39);
    planner.DrawnFrame(screen);
    const auto& items = platform::GameObject::Find(placement::kPlacementRootName)->transform();
    const int before = items.childCount();
    planner.engine.input.SetMouseButton(0, true);
    state.ResumeTiming();
    for (int f = 1; f <= kFrames; ++f) {
      const auto start = std::chrono::steady_clock::now();
      pointerAt(-39 + 79.f * f / kFrames);
      planner.DrawnFrame(screen);
      slowest = std::max(slowest, benchclock::MillisecondsSince(start));
    }
    state.PauseTiming();
    planner.engine.input.SetMouseButton(0, false);
    planner.DrawnFrame(screen);
    placed = items.childCount() - before;
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
  state.counters["slowest frame ms"] = slowest;
  state.SetLabel("60 frames a drag; goal: every frame under 16 ms");
}
BENCHMARK(BM_PaintingADragAcrossAFullWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

// A still frame of a full world at the opening view, drawing included,
// with the first world background (three layers) shown or hidden: the
// background's cost is the difference of the two figures.
void BM_StillFrameOfAFullWorld(benchmark::State& state) {
  const bool withBackground = state.range(0) != 0;
  Planner planner;
  planner.FillWorld();
  platform::GameObject::Find("Background")->SetActive(withBackground);
  platform::Bitmap screen(1280, 800);
  for (int warm = 0; warm < 3; ++warm) planner.DrawnFrame(screen);
  for (auto _ : state) planner.DrawnFrame(screen);
  state.SetLabel(withBackground ? "with the background; goal: within 0.5 ms of the frame without"
                                : "without the background");
}
BENCHMARK(BM_StillFrameOfAFullWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Still frames of a full varied world at other views than the opening
// one, from the nearest zoom to the farthest: each draws from what the
// frames before kept, however much of it a close-up view of many pictures
// takes.
void BM_StillFrameOfAFullWorldAtAZoom(benchmark::State& state) {
  Planner planner;
  planner.FillWorld(benchworlds::WorldKind::Varied);
  platform::Bitmap screen(1280, 800);
  platform::Camera* camera = platform::Camera::main();
  camera->orthographicSize = float(state.range(0)) + 0.37f;
  const platform::Vector3 at = camera->transform().position();
  camera->transform().set_position({std::floor(at.x) + 0.3f, at.y + 0.1f, at.z});
  for (int warm = 0; warm < 3; ++warm) camera->Render(screen);
  for (auto _ : state) camera->Render(screen);
  state.SetLabel("half the view's height: " + std::to_string(state.range(0)) + ".37 units; the camera's drawing only");
}
BENCHMARK(BM_StillFrameOfAFullWorldAtAZoom)->DenseRange(6, 30, 6)->Unit(benchmark::kMillisecond);

// The same while the widest view that can pan (zoomed in from the opening
// view, which shows more than the world, until a pan moves it) pans
// sideways, so the layers move every frame.
void BM_PanningFrameOfAFullWorld(benchmark::State& state) {
  const bool withBackground = state.range(0) != 0;
  Planner planner;
  planner.FillWorld();
  platform::GameObject::Find("Background")->SetActive(withBackground);
  platform::Bitmap screen(1280, 800);
  platform::Camera* camera = platform::Camera::main();
  const auto pans = [&] {
    const float before = camera->transform().position().x;
    planner.engine.input.SetKey(platform::KeyCode::RightArrow, true);
    planner.DrawnFrame(screen);
    planner.engine.input.ReleaseAll();
    return camera->transform().position().x != before;
  };
  for (int zoom = 0; zoom < 60 && !pans(); ++zoom) {
    planner.engine.input.SetKey(platform::KeyCode::Equals, true);
    planner.DrawnFrame(screen);
    planner.engine.input.ReleaseAll();
    for (int settle = 0; settle < 30; ++settle) planner.DrawnFrame(screen);
  }
  bool right = true;
  int frames = 0;
  float leftmost = camera->transform().position().x, rightmost = leftmost;
  for (auto _ : state) {
    planner.engine.input.SetKey(right ? platform::KeyCode::RightArrow : platform::KeyCode::LeftArrow, true);
    planner.DrawnFrame(screen);
    planner.engine.input.ReleaseAll();
    if (++frames % 120 == 0) right = !right;
    leftmost = std::min(leftmost, camera->transform().position().x);
    rightmost = std::max(rightmost, camera->transform().position().x);
  }
  state.counters["cells in view"] = 4 * camera->orthographicSize * camera->orthographicSize * camera->aspect();
  state.counters["cells panned"] = rightmost - leftmost;
  state.SetLabel(withBackground ? "with the background, panning" : "without the background, panning");
}
BENCHMARK(BM_PanningFrameOfAFullWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
