/*
 * Runs EventRecorder against a real file and a loopback HTTP server, and checks what reaches each
 * of them. The recorder writes and sends in the background, so the tests poll with Eventually for
 * an expected state and use fixed sleeps where something must not happen. The server's handler and
 * the test threads share `batches` and `accept`, which are touched under the mutex while requests
 * may arrive. Clearing `accept` makes the server answer 503, which plays an endpoint that refuses
 * batches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "shell/event_recorder.h"
#include "support/loopback_server.h"
#include "support/temp_home.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

// A file that does not exist yet reads as no lines, so this can be polled before the first write.
// Parsing throws on a line that is not complete JSON.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Polls every 5 ms for about 2.5 seconds at most. The condition runs many times and once more for
// the result, so it must have no side effects.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(5ms);
  return done();
}

class EventRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      res.status = accept ? 200 : 503;
      // A refused batch is not kept, so `batches` holds what the server accepted and nothing else.
      if (accept) batches.push_back(nlohmann::json::parse(req.body));
    });
  }
  EventRecorderOptions Options(bool withUrl) {
    EventRecorderOptions options;
    options.file = home.root() / "data/events.jsonl";
    if (withUrl) options.url = server.url() + "/events";
    // Three events fill a batch, which the tests below count on.
    options.batchSize = 3;
    options.timeoutMs = 2000;
    return options;
  }
  std::size_t Batches() {
    std::lock_guard lock(mutex);
    return batches.size();
  }

  testsupport::TempHome home;
  // Read and written by the server's handler: declared before the server,
  // so they outlive its last request.
  std::mutex mutex;
  std::vector<nlohmann::json> batches;
  bool accept = true;
  testsupport::LoopbackServer server;
};

TEST_F(EventRecorderTest, EachEventIsAJsonLineWithItsTime) {
  EventRecorder recorder(Options(false));
  recorder.Record("PC Users");
  recorder.Record("Planner Click");
  const auto file = home.root() / "data/events.jsonl";
  ASSERT_TRUE(Eventually([&] { return Lines(file).size() == 2; }));
  auto lines = Lines(file);
  EXPECT_EQ(lines[0]["name"], "PC Users");
  EXPECT_EQ(lines[1]["name"], "Planner Click");
  // Just the length is compared, 20 characters, because the time itself changes with each run.
  EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2026-12-24T18:05:09Z").size());
  EXPECT_EQ(Batches(), 0u) << "no endpoint, nothing sent";
}

TEST_F(EventRecorderTest, FullBatchesGoToTheEndpointAndARefusedOneIsSentAgain) {
  EventRecorder recorder(Options(true));
  {
    std::lock_guard lock(mutex);
    accept = false;
  }
  for (const char* e : {"a", "b", "c"}) recorder.Record(e);
  ASSERT_TRUE(Eventually([&] { return Lines(home.root() / "data/events.jsonl").size() == 3; }));
  // Leaves time for a first attempt to be refused. All three events must still count as unsent
  // afterwards.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(recorder.unsent(), 3u);
  {
    std::lock_guard lock(mutex);
    accept = true;
  }
  // A further event brings the next attempt. The refused three go first and "d" joins them, so one
  // batch of four arrives although the batch size is 3.
  recorder.Record("d");
  ASSERT_TRUE(Eventually([&] { return recorder.unsent() == 0; }));
  ASSERT_EQ(Batches(), 1u);
  std::vector<std::string> names;
  for (auto& e : batches[0]["events"]) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
  // One event is short of a full batch, so it is the flush that sends it.
  recorder.Record("e");
  recorder.Flush();
  ASSERT_TRUE(Eventually([&] { return Batches() == 2; })) << "a flush sends even a short batch";
}

TEST_F(EventRecorderTest, TheFileStaysUnderItsBoundDroppingTheOldestLines) {
  EventRecorderOptions options = Options(false);
  // Each line takes at least 40 bytes, so 200 events come to 8000 or more and the file has to be
  // cut.
  options.maxFileBytes = 2000;
  EventRecorder recorder(options);
  for (int i = 0; i < 200; ++i) recorder.Record("event " + std::to_string(i));
  const auto file = home.root() / "data/events.jsonl";
  // Both conditions are needed: the newest event may be in the file before it has been cut, and an
  // early file may be small because little was written.
  ASSERT_TRUE(Eventually([&] {
    auto lines = Lines(file);
    return !lines.empty() && lines.back()["name"] == "event 199" && std::filesystem::file_size(file) <= 2000;
  })) << "all written, and the file cut back to its bound";
  EXPECT_NE(Lines(file).front()["name"], "event 0");
}

TEST_F(EventRecorderTest, SwitchedOffItRecordsNothing) {
  // The endpoint is set, so both the file and the server would show a recorded event.
  EventRecorderOptions options = Options(true);
  options.enabled = false;
  EventRecorder recorder(options);
  recorder.Record("PC Users");
  recorder.Flush();
  // Absence cannot be polled for, so a fixed wait gives a wrongly started write or send time to
  // show up.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(std::filesystem::exists(home.root() / "data/events.jsonl"));
  EXPECT_EQ(Batches(), 0u);
  EXPECT_EQ(recorder.unsent(), 0u);
}

}  // namespace
}  // namespace shell
