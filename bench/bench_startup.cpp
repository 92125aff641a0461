// Start-up of the app to its first drawn menu frame, without the window:
// the engine, the scenes registered, the menu scene built and started, one
// frame run and drawn. The window's own opening is outside the measure
// (it depends on the display server). The same with a configuration
// service that accepts a connection and never answers: the menu must not
// wait for it.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/runs/app_loop.h"
#include "platform/core/engine.h"
#include "platform/runs/headless_backend.h"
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
    platform::Engine engine;
    platform::AppLoop loop(engine, std::make_shared<platform::HeadlessBackend>());
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(0);
    loop.Step();
    benchmark::DoNotOptimize(loop.DrawFrame().data());
  }
}

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  WriteSettings("{}");
  MenuFirstFrame(state);
  state.SetLabel("goal: 300 ms");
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
  platform::Engine engine;
  platform::AppLoop loop(engine, std::make_shared<platform::HeadlessBackend>());
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(0);
  loop.Step();
  for (auto _ : state) {
    loop.Step();
    benchmark::DoNotOptimize(loop.DrawFrame().data());
  }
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
