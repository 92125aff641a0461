/*
 * These tests check how jobs travel from a post to a worker and back: an outcome is either
 * delivered to a callback in an engine frame or collected through the task handle. Gates hold
 * workers at a known point, so a test can cancel, queue or stop while it knows which jobs are
 * still waiting. Lanes, run-to-end jobs and awaited jobs are each checked against plain ones.
 * Further tests cover the niceness of background threads and the order in which an engine's
 * services end.
 */
#include "platform/core/task_runner.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
// windows.h first: the tool help header needs its types.
#include <tlhelp32.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/background_thread.h"
#include "platform/core/engine.h"
#include "support/wait_for.h"

namespace platform {
namespace {

using testsupport::FramesUntil;
using testsupport::WaitFor;

// Holds a worker until opened, so tests can line jobs up behind it.
class Gate {
 public:
  // May be called once per gate, since a promise throws when its value is set a second time.
  void Open() { opened_.set_value(); }
  // Waiting on a shared future consumes nothing, so several workers can pass the same gate, before
  // or after it opens.
  void Pass() const { passage_.wait(); }

 private:
  std::promise<void> opened_;
  // Built from `opened_`, which must therefore stay declared before it.
  std::shared_future<void> passage_ = opened_.get_future().share();
};

#if defined(_WIN32)
// The snapshot lists the threads of the whole system, so only those owned by this process are
// counted.
int ThreadsOfThisProcess() {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  // Thread32First fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  int count = 0;
  for (bool more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
    count += entry.th32OwnerProcessID == ::GetCurrentProcessId();
  ::CloseHandle(snapshot);
  return count;
}
#else
// Linux keeps one entry per thread in this folder, the main thread included.
int ThreadsOfThisProcess() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}
#endif

TEST(TaskRunner, OutcomeReachesOnDoneOnTheMainThreadInAFrame) {
  Engine engine;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id workedOn;
  std::thread::id deliveredOn;
  std::optional<TaskOutcome<int>> got;
  Task<int> task = engine.tasks.Post(
      [&] {
        workedOn = std::this_thread::get_id();
        return 42;
      },
      [&](TaskOutcome<int> outcome) {
        deliveredOn = std::this_thread::get_id();
        got = std::move(outcome);
      });
  // The job reads as done a moment before its worker hands it over for
  // delivery, so the wait covers both.
  ASSERT_TRUE(WaitFor([&] { return task.done() && engine.SecondsUntilWork() == 0; }))
      << "a finished job must ask for the frame that delivers it";
  // The job has ended by now, yet its callback must wait for the frame below, which runs it on
  // this thread.
  EXPECT_FALSE(got) << "delivered before a frame ran";
  engine.Frame(1.0 / 60);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(*got->value, 42);
  EXPECT_NE(workedOn, mainThread);
  EXPECT_EQ(deliveredOn, mainThread);
}

TEST(TaskRunner, AnExceptionBecomesAFailedOutcomeWithItsMessage) {
  struct Case {
    std::function<int()> work;
    std::string failure;
  };
  // A standard exception passes on its own message, bad_alloc gets a fixed text instead, and a
  // thrown value that is no exception gets a general one.
  const std::vector<Case> cases = {
      {[]() -> int { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {[]() -> int { throw std::bad_alloc(); }, "not enough memory"},
      {[]() -> int { throw 7; }, "an unknown error"},
  };
  TaskRunner runner(2);
  for (const Case& c : cases) {
    // Wait blocks until the outcome is there and needs no frame, so a bare runner without an
    // engine is enough.
    TaskOutcome<int> outcome = runner.Post(c.work).Wait();
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure, c.failure);
  }
  EXPECT_EQ(*runner.Post([] { return 5; }).Wait().value, 5) << "a worker that saw an exception still works";
}

TEST(TaskRunner, ADroppedTaskNeverRunsAndHearsNothing) {
  Engine engine;
  Gate gate;
  Task<int> blocker = engine.tasks.Post([&] {
    gate.Pass();
    return 0;
  });
  std::atomic<bool> ran{false};
  bool heard = false;
  {
    // A runner of one worker would be plainer, but the engine's has
    // several: fill them all so the dropped job is surely still waiting.
    std::vector<Task<int>> fillers;
    // Counts from 1 because the blocker already takes one worker: with four workers, three fillers
    // occupy the rest.
    for (int i = 1; i < engine.tasks.workers(); ++i)
      fillers.push_back(engine.tasks.Post([&] {
        gate.Pass();
        return 0;
      }));
    Task<int> dropped = engine.tasks.Post(
        [&] {
          ran = true;
          return 1;
        },
        [&](TaskOutcome<int>) { heard = true; });
    // The fillers are let go too, so the blocker is the only task left to wait for.
    for (auto& filler : fillers) filler = Task<int>();
  }
  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return blocker.done(); }));
  // The frames give a wrongly kept outcome the chance to arrive. Stopping then settles `ran`
  // before it is read, and keeps jobs from using `gate`, which is destroyed before the engine.
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  engine.tasks.Stop();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(heard);
}

TEST(TaskRunner, CancellingARunningJobAsksItToStopAndDropsItsOutcome) {
  Engine engine;
  std::atomic<bool> started{false};
  std::atomic<bool> sawStop{false};
  bool heard = false;
  Task<int> task = engine.tasks.Post(
      [&](std::stop_token stop) {
        started = true;
        while (!stop.stop_requested()) std::this_thread::yield();
        sawStop = true;
        return 1;
      },
      [&](TaskOutcome<int>) { heard = true; });
  // Cancelling before the job has started would test a dropped job instead, so wait until it is
  // surely running.
  ASSERT_TRUE(WaitFor([&] { return started.load(); }));
  task.Cancel();
  ASSERT_TRUE(WaitFor([&] { return sawStop.load(); }));
  engine.tasks.Stop();
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(heard);
  EXPECT_FALSE(task.valid());
}

TEST(TaskRunner, JobsOfOneLaneRunOneAtATimeInOrderAndOtherLanesBeside) {
  TaskRunner runner(3);
  std::mutex mutex;
  std::vector<std::string> order;
  std::atomic<int> inLane{0};
  std::atomic<int> mostInLane{0};
  Gate gate;
  auto laneJob = [&](std::string name) {
    return [&, name] {
      // The count includes this job, so 1 means it is alone in the lane and 2 would mean an
      // overlap.
      const int now = ++inLane;
      mostInLane = std::max(mostInLane.load(), now);
      gate.Pass();
      // Keeps the job inside the counted stretch a little longer, so that a second one let in
      // beside it would be noticed.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      {
        // The jobs may run on different workers, which all append to the same vector.
        std::lock_guard lock(mutex);
        order.push_back(name);
      }
      --inLane;
      return 0;
    };
  };
  std::vector<Task<int>> tasks;
  for (const char* name : {"a", "b", "c", "d"}) tasks.push_back(runner.Post(laneJob(name), {}, {"world"}));
  // Another lane runs while the first waits at the gate.
  std::atomic<bool> otherRan{false};
  // This must finish while the gate is still shut; it shows that the waiting lane holds up neither
  // the other lane nor all three workers.
  Task<int> other = runner.Post(
      [&] {
        otherRan = true;
        return 0;
      },
      {}, {"other"});
  EXPECT_TRUE(WaitFor([&] { return otherRan.load(); }));
  gate.Open();
  for (auto& task : tasks) EXPECT_TRUE(task.Wait().ok());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(mostInLane.load(), 1);
}

TEST(TaskRunner, StoppingRunsJobsThatRunToTheirEndAndDropsTheRest) {
  TaskRunner runner(1);
  Gate gate;
  std::atomic<bool> saved{false};
  std::atomic<bool> extra{false};
  Task<int> blocker = runner.Post([&] {
    gate.Pass();
    return 0;
  });
  // With a single worker held at the gate, this job and the next are both still queued when the
  // runner is told to stop.
  Task<int> save = runner.Post(
      [&] {
        saved = true;
        return 1;
      },
      {}, {.lane = {}, .runToEnd = true});
  Task<int> other = runner.Post([&] {
    extra = true;
    return 2;
  });
  save = Task<int>();  // its owner went; a save still lands
  // Stop waits for the worker, which waits at the gate, so calling it on this thread would never
  // reach the line that opens the gate.
  std::thread stopper([&] { runner.Stop(); });
  // Checked while the gate is shut: the dropped job answers its waiter at once, not only when the
  // worker gets free.
  EXPECT_EQ(other.Wait().failure, task_detail::kNotRun) << "a waiter of a dropped job is not left hanging";
  gate.Open();
  stopper.join();
  EXPECT_TRUE(saved);
  EXPECT_FALSE(extra);
  EXPECT_EQ(runner.Post([] { return 3; }).Wait().failure, task_detail::kNotRun) << "nothing runs after stopping";
}

TEST(TaskRunner, NoWorkerOutlivesItsRunner) {
  const int before = ThreadsOfThisProcess();
  std::atomic<bool> finished{false};
  {
    TaskRunner runner(4);
    Task<int> slow = runner.Post(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          finished = true;
          return 0;
        },
        {}, {.lane = {}, .runToEnd = true});
    // One job is enough to see all four background workers; they do not start one per job.
    EXPECT_EQ(ThreadsOfThisProcess(), before + 4);
    // The first awaited job brings four more workers of its own, so 4 + 4 are running.
    Task<int> awaited = runner.Post([] { return 1; }, {}, {.awaited = true});
    EXPECT_EQ(ThreadsOfThisProcess(), before + 8) << "the workers of normal priority start with their first job";
  }
  EXPECT_TRUE(finished) << "the runner's end waited for the job";
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

// Work nobody waits on yields to the frames; what the user waits to see
// (a thumbnail in view) runs at the frames' own priority.
TEST(TaskRunner, OnlyJobsTheUserAwaitsRunAtNormalPriority) {
  const std::optional<int> mainThread = ThisThreadsNiceness();
  if (!mainThread) GTEST_SKIP() << "the system keeps no priority per thread";
  // A higher niceness means a lower priority and 19 is the end of the scale, so from there the
  // background could not go lower.
  if (*mainThread >= 19) GTEST_SKIP() << "the tests run at the lowest priority already";
  TaskRunner runner(2);
  // The first `value` is the outcome's field and the second unwraps it, leaving the optional the
  // job itself returned.
  const std::optional<int> background = runner.Post([] { return ThisThreadsNiceness(); }).Wait().value.value();
  const std::optional<int> awaited =
      runner.Post([] { return ThisThreadsNiceness(); }, {}, {.awaited = true}).Wait().value.value();
  // An optional without a value compares less than one that has it, so a missing background
  // reading fails here too.
  EXPECT_GT(background, mainThread);
  EXPECT_EQ(awaited, mainThread);
}

#if defined(__linux__)
// An app started with `nice` still puts its background below its frames,
// and one started at a low priority already is never raised.
TEST(BackgroundThread, StepsBelowTheThreadsOwnPriorityWithoutRaisingIt) {
  if (!ThisThreadsNiceness()) GTEST_SKIP() << "the system keeps no priority per thread";
  const struct {
    // The background lies ten steps lower but no further than 19: 0 gives 10, while 10 and 15
    // would give 20 and 25 and both end at 19.
    int started, background;
  } cases[] = {{0, 10}, {10, 19}, {15, 19}, {19, 19}};
  for (const auto& c : cases) {
    std::optional<int> started, background;
    // Each case has a thread of its own, because a thread that lowered its priority may not be
    // allowed to raise it for the next case.
    std::thread([&] {
      (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), c.started);
      // Read back rather than assumed, since the system may refuse the requested value.
      started = ThisThreadsNiceness();
      platform::RunThisThreadInTheBackground();
      background = ThisThreadsNiceness();
    }).join();
    if (started != c.started) continue;  // a priority above the tests' own cannot be taken back
    EXPECT_EQ(background, c.background) << "started at " << c.started;
  }
}
#endif

TEST(TaskRunner, EachEndedJobCallsOnFinished) {
  TaskRunner runner(2);
  std::atomic<int> wakes{0};
  // Set before the first post, so that no job can end unheard.
  runner.onFinished = [&] { ++wakes; };
  std::vector<Task<int>> tasks;
  for (int i = 0; i < 5; ++i) tasks.push_back(runner.Post([i] { return i; }));
  for (auto& task : tasks) task.Wait();
  // Wait may return before the callback for the last job has run, so the count is given time to
  // reach 5.
  EXPECT_TRUE(WaitFor([&] { return wakes.load() == 5; }));
}

TEST(TaskRunner, TakeGivesTheOutcomeOnceTheJobHasEnded) {
  Engine engine;
  Gate gate;
  Task<std::string> task = engine.tasks.Post([&] {
    gate.Pass();
    return std::string("read");
  });
  // Take does not block: while the job is held at the gate it simply returns nothing.
  EXPECT_FALSE(task.Take());
  gate.Open();
  std::optional<TaskOutcome<std::string>> outcome;
  // The condition stores what Take returns, so the outcome that ends the loop is the one checked
  // below.
  ASSERT_TRUE(FramesUntil(engine, [&] { return bool(outcome = task.Take()); }));
  EXPECT_EQ(*outcome->value, "read");
}

// Services end newest first, each finding the older ones still there.
TEST(EngineServices, EndInTheReverseOrderOfTheirSetting) {
  // Declared outside the engine's block, because the services write to it from their destructors
  // while the engine ends.
  std::vector<std::string> ended;
  struct First {
    std::vector<std::string>* log;
    ~First() { log->push_back("first"); }
  };
  struct Second {
    std::vector<std::string>* log;
    // The lookup goes through the current engine, so that engine must still answer for its older
    // services while this one is destroyed.
    ~Second() { log->push_back(Engine::Current().GetService<First>() ? "second, first still there" : "second alone"); }
  };
  struct Third {
    std::vector<std::string>* log;
    ~Third() { log->push_back("third"); }
  };
  {
    Engine engine;
    // make_shared builds the service in place, so no temporary adds an entry of its own to the
    // log.
    engine.SetService(std::make_shared<First>(&ended));
    engine.SetService(std::make_shared<Third>(&ended));
    engine.SetService(std::make_shared<Second>(&ended));
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"second, first still there", "third", "first"}));
}

}  // namespace
}  // namespace platform
