// The interface's per-frame costs on a screen the size of the planner's
// palette: drawing every canvas, one ray cast, and a whole engine frame with
// the event system routing the pointer.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"

namespace {

using namespace platform;

// A scaled canvas with a tool bar of 20 labelled buttons, a search field and
// a scroll view holding a grid of `items` item buttons.
struct PaletteScreen {
  PaletteScreen(Engine& engine, int items) {
    engine.screen = {1280, 800};
    Canvas* canvas = ui.CreateCanvas("Canvas", {1280, 800});
    ui.CreateEventSystem();
    for (int i = 0; i < 20; ++i) {
      Button* b = ui.CreateButton("Tool " + std::to_string(i), &canvas->transform(), "Tool " + std::to_string(i));
      UiFactory::Place(*b->rectTransform(), {0, 1}, {10.f + 60 * i, -10}, {56, 40});
    }
    InputField* search = ui.CreateInputField("Search", &canvas->transform(), "Search...");
    UiFactory::Place(*search->rectTransform(), {1, 1}, {-10, -10}, {300, 40});
    ScrollRect* palette = ui.CreateScrollView("Palette", &canvas->transform(), true);
    UiFactory::Place(*palette->rectTransform(), {0, 0}, {10, 10}, {360, 700});
    Transform* content = palette->gameObject().transform().Find("Viewport")->Find("Content");
    for (int i = 0; i < items; ++i) ui.CreateButton("Item " + std::to_string(i), content, std::to_string(i));
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
  }
  UiFactory ui;
};

void BM_RenderInterface(benchmark::State& state) {
  Engine engine;
  PaletteScreen screen(engine, static_cast<int>(state.range(0)));
  Bitmap frame(1280, 800);
  for (auto _ : state) {
    Canvas::RenderAll(frame);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_RenderInterface)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
  Engine engine;
  PaletteScreen screen(engine, static_cast<int>(state.range(0)));
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    EventSystem::current()->RaycastAll({100, 400}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAll)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPointerMoving(benchmark::State& state) {
  Engine engine;
  PaletteScreen screen(engine, static_cast<int>(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 7;
    engine.input.SetMousePosition({x, 400});
    engine.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_FrameWithPointerMoving)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
