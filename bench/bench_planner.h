#pragma once
// The real planner scene for the benchmarks that run its frames, with a
// home folder of its own, and the figures of a run of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "bench_clock.h"
#include "bench_worlds.h"
#include "placement/open_world.h"
#include "platform/services/backend.h"
#include "placement/xml_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "tools/cam.h"

namespace benchplanner {

struct Planner {
  Planner() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kPlannerScene);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    cam = platform::Camera::main()->gameObject().GetComponent<tools::Cam>();
    xml = platform::GameObject::Find(placement::kSaveManagerName)->GetComponent<placement::XMLManager>();
  }
  // A full world of `kind`, loaded as the planner loads a stored one; with
  // `blockFreeRow`, that row has only backgrounds and wires, for painting.
  void FillWorld(benchworlds::WorldKind kind = benchworlds::WorldKind::Varied,
                 std::optional<int> blockFreeRow = std::nullopt) {
    storage::WorldData world = benchworlds::FullWorld(kind);
    if (blockFreeRow) {
      storage::WorldData kept = world;
      kept.list.Clear();
      for (const storage::BlockData& item : world.list.items())
        if (item.y != float(*blockFreeRow) || item.type == storage::ItemType::Backgrounds ||
            item.type == storage::ItemType::Wires)
          kept.list.Add(item);
      world = std::move(kept);
    }
    xml->LoadStored(world);
    engine.Frame(1.0 / 60);
  }
  // Frames are shown in `window`, as in the app.
  void ShowFramesIn(std::shared_ptr<platform::Backend> window) { engine.SetService<platform::Backend>(std::move(window)); }
  // Keeps the minute's save out of figures that are not about it.
  void StopAutomaticSaves() { engine.CancelTimers(xml); }
  // Shown in `window` with a full world of `kind` and no automatic save:
  // the set-up of the benchmarks that time frames of the window. The first
  // frame of a world (its fonts opened, its looks made) is drawn here, as
  // the app has drawn it long before anything a benchmark times.
  void ShowFullWorldIn(std::shared_ptr<platform::Backend> window, benchworlds::WorldKind kind) {
    ShowFramesIn(window);
    FillWorld(kind);
    StopAutomaticSaves();
    platform::Bitmap screen(engine.screen.width, engine.screen.height);
    DrawnFrame(screen);
    window->Present(screen);
  }
  // One frame as the app runs it: the engine's passes, then the drawing.
  void DrawnFrame(platform::Bitmap& screen) {
    engine.Frame(1.0 / 60);
    screen.Fill({0, 0, 0, 255});
    platform::Camera::RenderAllCameras(screen);
    platform::Canvas::RenderAll(screen);
  }
  testsupport::TempHome home;
  platform::Engine engine;
  tools::Cam* cam = nullptr;
  placement::XMLManager* xml = nullptr;
};

// The median, the 99th percentile and the slowest of the frames of a run.
inline void ReportFrames(benchmark::State& state, std::vector<double> frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median frame ms"] = frames[frames.size() / 2];
  state.counters["p99 frame ms"] = frames[frames.size() * 99 / 100];
  state.counters["slowest frame ms"] = frames.back();
}

}  // namespace benchplanner
