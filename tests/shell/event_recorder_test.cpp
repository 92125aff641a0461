/*
 * Runs an EventRecorder against a local HTTP server and files in a temporary home, and checks what
 * arrives in each. Events are written to a file as JSON lines and, when a URL is set, also posted
 * in batches; what the endpoint refuses is kept for another try. The server's handler shares
 * `accept`, `batches` and `refused` with the tests, so both sides take `mutex`. While a recorder
 * lives, its results are awaited with WaitFor; once it is destroyed they are checked at once,
 * because its end has to finish the sending.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "shell/event_recorder.h"
#include "support/loopback_server.h"
#include "support/temp_home.h"
#include "support/wait_for.h"

namespace shell {
namespace {

using namespace std::chrono_literals;
using testsupport::WaitFor;

// A missing file gives no lines, just as an empty one does, so tests that expect nothing unsent
// need not tell the two apart.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::vector<std::string> Names(const nlohmann::json& batch) {
  std::vector<std::string> names;
  for (auto& e : batch["events"]) names.push_back(e["name"]);
  return names;
}

// `to` is not included: Numbered(0, 3) gives "event 0" to "event 2".
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i) names.push_back("event " + std::to_string(i));
  return names;
}

class EventRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      // A refused batch gets a 503 and is still noted, so a test can tell a refused attempt from
      // none at all.
      res.status = accept ? 200 : 503;
      (accept ? batches : refused).push_back(nlohmann::json::parse(req.body));
    });
  }
  // The small default batch lets three events fill one. Without a URL the recorder only writes its
  // file.
  EventRecorderOptions Options(bool withUrl, std::size_t batchSize = 3) {
    EventRecorderOptions options;
    options.file = home.root() / "data/events.jsonl";
    options.unsentFile = home.root() / "data/events-unsent.jsonl";
    if (withUrl) options.url = server.url() + "/events";
    options.batchSize = batchSize;
    options.timeoutMs = 2000;
    return options;
  }
  void Accept(bool yes) {
    std::lock_guard lock(mutex);
    accept = yes;
  }
  // Returns a copy made under the lock; a reference would be read while the handler may be adding
  // to the list.
  std::vector<nlohmann::json> Batches() {
    std::lock_guard lock(mutex);
    return batches;
  }
  std::vector<nlohmann::json> Refused() {
    std::lock_guard lock(mutex);
    return refused;
  }
  // Every event name the endpoint took, in the order taken.
  std::vector<std::string> Taken() {
    std::vector<std::string> names;
    for (const auto& batch : Batches())
      for (const std::string& name : Names(batch)) names.push_back(name);
    return names;
  }

  testsupport::TempHome home;
  // Read and written by the server's handler: declared before the server,
  // so they outlive its last request.
  std::mutex mutex;
  std::vector<nlohmann::json> batches;
  std::vector<nlohmann::json> refused;
  bool accept = true;
  testsupport::LoopbackServer server;
  // Declared last and so destroyed first, while the server and the lists are still there.
  platform::TaskRunner runner;
};

TEST_F(EventRecorderTest, EachEventIsAJsonLineWithItsTime) {
  EventRecorder recorder(Options(false), runner);
  recorder.Record("PC Users");
  recorder.Record("Planner Click");
  const auto file = home.root() / "data/events.jsonl";
  ASSERT_TRUE(WaitFor([&] { return Lines(file).size() == 2; }));
  auto lines = Lines(file);
  EXPECT_EQ(lines[0]["name"], "PC Users");
  EXPECT_EQ(lines[1]["name"], "Planner Click");
  // The time comes from the clock, so only its length is checked: 20 characters, the same as the
  // sample.
  EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2026-12-24T18:05:09Z").size());
  EXPECT_TRUE(Batches().empty()) << "no endpoint, nothing sent";
}

// A refused batch is tried, refused, and sent again with the next one.
TEST_F(EventRecorderTest, FullBatchesGoToTheEndpointAndARefusedOneIsSentAgain) {
  EventRecorder recorder(Options(true), runner);
  Accept(false);
  for (const char* e : {"a", "b", "c"}) recorder.Record(e);
  ASSERT_TRUE(WaitFor([&] { return !Refused().empty(); })) << "a full batch is sent";
  EXPECT_EQ(Names(Refused()[0]), (std::vector<std::string>{"a", "b", "c"}));
  // Refused events still count as unsent.
  EXPECT_EQ(recorder.unsent(), 3u);
  Accept(true);
  // One event does not fill a batch of 3, so the flush is what sets off the second try.
  recorder.Record("d");
  recorder.Flush();
  ASSERT_TRUE(WaitFor([&] { return recorder.unsent() == 0; }));
  // Taken joins the batches together, so this fixes the order of the events but not how they were
  // split into requests.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"a", "b", "c", "d"})) << "the refused batch went again, first";
  const std::size_t batchesBefore = Batches().size();
  recorder.Record("e");
  recorder.Flush();
  ASSERT_TRUE(WaitFor([&] { return Batches().size() == batchesBefore + 1; })) << "a flush sends even a short batch";
  EXPECT_EQ(Names(Batches().back()), std::vector<std::string>{"e"});
}

// A session's events all reach the endpoint by its end, whether they make
// no full batch or a full one and some.
TEST_F(EventRecorderTest, EveryEventOfASessionIsSentByItsEnd) {
  // Two events fill no batch, three fill exactly one, and seven fill two with one left over.
  for (const int events : {2, 3, 7}) {
    SCOPED_TRACE(std::to_string(events) + " events in batches of 3");
    // The fixture's lists grow from round to round, so what earlier rounds sent has to be skipped:
    // the round of 3 starts at index 2.
    const std::size_t takenBefore = Taken().size();
    {
      // The recorder lives only inside this block, so its destructor has run before anything is
      // checked.
      EventRecorder recorder(Options(true), runner);
      for (int i = 0; i < events; ++i) recorder.Record("event " + std::to_string(i));
    }
    const std::vector<std::string> taken = Taken();
    EXPECT_EQ(std::vector<std::string>(taken.begin() + std::ptrdiff_t(takenBefore), taken.end()), Numbered(0, events));
    EXPECT_TRUE(Lines(home.root() / "data/events-unsent.jsonl").empty()) << "nothing is left unsent";
  }
}

// What the endpoint did not take before the session ended is kept in its
// file and sent at the next start.
TEST_F(EventRecorderTest, EventsNotTakenBeforeTheEndAreSentAtTheNextStart) {
  Accept(false);
  {
    // Five events stay below the batch size of 20, so nothing is due to be sent until the recorder
    // ends.
    EventRecorder recorder(Options(true, 20), runner);
    for (int i = 0; i < 5; ++i) recorder.Record("event " + std::to_string(i));
  }
  EXPECT_FALSE(Refused().empty()) << "the end tried to send them";
  EXPECT_EQ(Lines(home.root() / "data/events-unsent.jsonl").size(), 5u);
  Accept(true);
  // This recorder is given no events of its own, so whatever arrives must come from the file the
  // first one left.
  EventRecorder next(Options(true, 20), runner);
  ASSERT_TRUE(WaitFor([&] { return Taken().size() == 5; }));
  EXPECT_EQ(Taken(), Numbered(0, 5));
  // Awaited separately, since the file may be cleared only after the endpoint has taken the
  // events.
  EXPECT_TRUE(WaitFor([&] { return Lines(home.root() / "data/events-unsent.jsonl").empty(); }));
}

TEST_F(EventRecorderTest, TheFileStaysUnderItsBoundDroppingTheOldestLines) {
  EventRecorderOptions options = Options(false);
  options.maxFileBytes = 2000;
  EventRecorder recorder(options, runner);
  // The name and time alone take at least 27 characters a line, so 200 events need over 5400 bytes
  // and cannot fit in 2000.
  for (int i = 0; i < 200; ++i) recorder.Record("event " + std::to_string(i));
  const auto file = home.root() / "data/events.jsonl";
  ASSERT_TRUE(WaitFor([&] {
    auto lines = Lines(file);
    return !lines.empty() && lines.back()["name"] == "event 199" && std::filesystem::file_size(file) <= 2000;
  })) << "all written, and the file cut back to its bound";
  EXPECT_NE(Lines(file).front()["name"], "event 0");
}

TEST_F(EventRecorderTest, SwitchedOffItRecordsNothing) {
  // The URL is set on purpose: with an endpoint at hand, silence can only come from `enabled`
  // being false.
  EventRecorderOptions options = Options(true);
  options.enabled = false;
  {
    EventRecorder recorder(options, runner);
    recorder.Record("PC Users");
    recorder.Flush();
    EXPECT_EQ(recorder.unsent(), 0u);
  }
  // Checked after the block, so that a write or a send at the recorder's end would show up too.
  EXPECT_FALSE(std::filesystem::exists(home.root() / "data/events.jsonl"));
  EXPECT_TRUE(Batches().empty());
  EXPECT_TRUE(Refused().empty());
}

}  // namespace
}  // namespace shell
