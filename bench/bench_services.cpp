// Recording a usage event costs the interface thread a queue push: the file
// and the network are the task runner's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/services/paths.h"
#include "shell/event_recorder.h"
#include "support/temp_home.h"

namespace {

void BM_RecordAnEvent(benchmark::State& state) {
  shell::EventRecorderOptions options;
  options.file = platform::Paths::PersistentDataFolder() / "events.jsonl";
  platform::TaskRunner runner;
  shell::EventRecorder recorder(options, runner);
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
