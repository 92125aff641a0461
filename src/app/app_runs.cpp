#include "app/app_runs.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/services/picture_writer.h"
#include "platform/runs/app_loop.h"
#include "platform/services/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/runs/app_loop.h"
#include "platform/services/file_clock.h"
#include "platform/services/safe_area.h"
#include "platform/runs/headless_backend.h"
#include "platform/runs/script.h"
#include "platform/runs/script_runner.h"
#include "platform/runs/sdl_backend.h"
#include "platform/runs/full_screen_key.h"
#include "platform/runs/window_placement.h"
#include "platform/core/game_object.h"
#include "platform/services/atomic_file.h"
#include "scenes/scenes.h"

namespace app {
namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;
constexpr int kExitScriptFailed = 3;
constexpr int kExitWorkLost = 4;
constexpr int kMenuScene = 0;

std::shared_ptr<platform::SdlBackend> OpenWindow(const platform::WindowOptions& options) {
  std::string error;
  std::shared_ptr<platform::SdlBackend> window = platform::SdlBackend::Open(options, &error);
  if (!window) std::cerr << "quorvel-tools: " << error << "\n";
  return window;
}

std::shared_ptr<platform::Backend> OpenBackend(bool headless, const std::optional<platform::Screen>& screen = {}) {
  if (headless) return std::make_shared<platform::HeadlessBackend>();
  platform::WindowOptions options;
  if (screen) {
    options.width = screen->width;
    options.height = screen->height;
  }
  return OpenWindow(options);
}

// The window's place and size out of full screen, for the next run to open
// with; failing to keep them costs nothing but that, so it is only noted.
void KeepWindowPlace(const platform::SdlBackend& window) {
  std::string error;
  if (!platform::KeepPlacement(platform::KeptPlacementFile(), window.windowedPlacement(), &error))
    std::cerr << "quorvel-tools: the window's place is not kept for the next run: " << error << "\n";
}

// The engine, its scenes and the loop of one run, the menu loaded.
class Run {
 public:
  explicit Run(std::shared_ptr<platform::Backend> backend, const std::optional<platform::Screen>& screen = {})
      : loop_(engine_, std::move(backend)) {
    if (screen) engine_.screen = *screen;
    scenes::RegisterScenes(engine_.scenes);
    // The window measurement (scripts/measure-window.sh) reads this log.
    if (const char* log = std::getenv("QT_FRAME_LOG")) loop_.LogFramesTo(log);
    loop_.backend().PumpEvents(engine_);
    engine_.scenes.LoadSceneNow(kMenuScene);
    auto* fullScreenKey = platform::GameObject::Create("Full Screen Key");
    fullScreenKey->AddComponent<platform::FullScreenKey>();
    platform::DontDestroyOnLoad(fullScreenKey);
  }
  platform::AppLoop& loop() { return loop_; }
  platform::Engine& engine() { return engine_; }

 private:
  platform::Engine engine_;
  platform::AppLoop loop_;
};

// A script that cannot be read is a mistake on the command line (exit 2);
// one that reads but does not parse is a failed script (exit 3).
struct ReadScriptResult {
  std::optional<platform::Script> script;
  int exitCode = 0;
};

ReadScriptResult ReadScript(const std::filesystem::path& file) {
  std::string error;
  auto text = platform::ReadTextFile(file, &error);
  if (!text) {
    std::cerr << "quorvel-tools: cannot read the script: " << error << "\n";
    return {std::nullopt, kExitUsage};
  }
  platform::ScriptError syntax;
  auto script = platform::ParseScript(*text, &syntax);
  if (!script) {
    std::cerr << syntax.Message() << "\n";
    return {std::nullopt, kExitScriptFailed};
  }
  return {std::move(script), 0};
}

}  // namespace

int RunWindow() {
  platform::WindowOptions options;
  options.fitDisplay = true;
  options.kept = platform::ReadKeptPlacement(platform::KeptPlacementFile());
  auto window = OpenWindow(options);
  if (!window) return kExitNoDisplay;
  Run run(window);
  run.loop().Run();
  KeepWindowPlace(*window);
  return run.engine().lostWork() ? kExitWorkLost : 0;
}

int RunScriptFile(const ScriptRunOptions& options) {
  auto [script, readFailure] = ReadScript(options.file);
  if (!script) return readFailure;
  if (options.platform) platform::Application::SetPlatformForTesting(*options.platform);
  platform::SafeArea::SetInsetsForTesting({.left = options.notch});
  auto backend = OpenBackend(options.headless, options.screen);
  if (!backend) return kExitNoDisplay;
  Run run(std::move(backend), options.screen);
  if (options.headless) {
    platform::FileClock::Simulate(run.engine(), std::time(nullptr));
    platform::PictureWriter::Current().awaitReports = true;
  }
  platform::ScriptRunner runner(run.loop());
  auto failure = runner.Run(*script);
  // A script cut short by the window closing or a signal ends as the app does.
  if (run.engine().quitRequested()) run.engine().ConfirmQuit();
  run.loop().Finish();
  if (failure) {
    std::cerr << failure->Message() << "\n";
    return kExitScriptFailed;
  }
  return run.engine().lostWork() ? kExitWorkLost : 0;
}

}  // namespace app
