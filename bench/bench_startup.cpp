// Start-up of the app to its first menu frame on screen, as the app starts:
// the window opened, the engine, the scenes registered, the menu scene
// built and started, one frame run, drawn and shown (run under Xvfb for
// the figure of a real display; without one SDL's "dummy" display stands
// in). The same with a configuration service that accepts a connection and
// never answers: the menu must not wait for it. And one more menu frame,
// drawn and shown.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_window.h"
#include "platform/runs/app_loop.h"
#include "platform/core/engine.h"
#include "platform/services/paths.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"

namespace {

// A socket that listens on 127.0.0.1 and never accepts: connections are
// taken by the system's backlog and then nothing is ever answered.
class SilentService {
 public:
  SilentService() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 128);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentService() { ::close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

void WriteSettings(const std::string& text) {
  std::filesystem::create_directories(platform::Paths::ConfigFolder());
  std::ofstream(platform::Paths::ConfigFolder() / "settings.json") << text;
}

void MenuFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto window = benchwindow::OpenWindow(&error);
    if (!window) return state.SkipWithError(error.c_str());
    platform::Engine engine;
    platform::AppLoop loop(engine, window);
    scenes::RegisterScenes(engine.scenes);
    window->PumpEvents(engine);
    engine.scenes.LoadSceneNow(0);
    loop.Step();
  }
}

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  WriteSettings("{}");
  MenuFirstFrame(state);
  state.SetLabel(std::string("window on ") + benchwindow::DisplayName() + "; goal: 300 ms");
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MenuFirstFrameWithAServiceThatNeverAnswers(benchmark::State& state) {
  SilentService service;
  WriteSettings(R"({"remoteConfigUrl": ")" + service.url() + R"("})");
  MenuFirstFrame(state);
  state.SetLabel("goal: within 1 ms of the frame without a service");
}
BENCHMARK(BM_MenuFirstFrameWithAServiceThatNeverAnswers)->Unit(benchmark::kMillisecond);


void BM_MenuFrame(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  platform::Engine engine;
  platform::AppLoop loop(engine, window);
  scenes::RegisterScenes(engine.scenes);
  window->PumpEvents(engine);
  engine.scenes.LoadSceneNow(0);
  loop.Step(engine.time.time);
  for (auto _ : state) {
    benchmark::DoNotOptimize(loop.DrawFrame().data());
    window->Present(loop.DrawFrame());
  }
  state.SetLabel("drawn and shown");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The menu prepares its data folder at start-up, so the runs get a home
  // folder of their own instead of the user's.
  testsupport::TempHome home;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
