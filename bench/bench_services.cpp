// The outside services cost the interface thread nothing that waits: the
// menu's first frame with a configuration service that accepts a connection
// and never answers, beside the same frame with no service set; and the
// cost of recording one usage event.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/runs/app_loop.h"
#include "platform/runs/headless_backend.h"
#include "platform/services/paths.h"
#include "scenes/scenes.h"
#include "shell/event_recorder.h"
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

void BM_MenuFirstFrameWithoutAService(benchmark::State& state) {
  WriteSettings("{}");
  MenuFirstFrame(state);
}
BENCHMARK(BM_MenuFirstFrameWithoutAService)->Unit(benchmark::kMillisecond);

void BM_MenuFirstFrameWithAServiceThatNeverAnswers(benchmark::State& state) {
  SilentService service;
  WriteSettings(R"({"remoteConfigUrl": ")" + service.url() + R"("})");
  MenuFirstFrame(state);
  state.SetLabel("goal: within 1 ms of the frame without a service");
}
BENCHMARK(BM_MenuFirstFrameWithAServiceThatNeverAnswers)->Unit(benchmark::kMillisecond);

void BM_RecordAnEvent(benchmark::State& state) {
  shell::EventRecorderOptions options;
  options.file = platform::Paths::PersistentDataFolder() / "events.jsonl";
  shell::EventRecorder recorder(options);
  for (auto _ : state) recorder.Record("Planner Click");
  state.SetLabel("goal: 20 us on the main thread");
}
BENCHMARK(BM_RecordAnEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempHome home;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
