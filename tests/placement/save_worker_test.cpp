/*
 * Checks the worker that runs saves away from the thread that posts them. Tests post callables
 * that return a SaveResult and may keep the ticket they get back; Wait blocks until that ticket's
 * result is there, while Take asks without blocking. The cases hold the worker to a low priority,
 * to one save at a time in posting order, to handing a result out once, and to emptying its queue
 * before it is gone.
 */
#include "placement/save_worker.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <vector>

namespace placement {
namespace {

// Linux keeps niceness per thread, so asking with the thread's own id reads this thread's value,
// not that of the whole process.
int NiceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); }

// A save yields the processor to the frames (unless this thread is already
// further back than a save goes).
TEST(SaveWorker, SavesRunBehindTheFrames) {
  SaveWorker worker;
  int saveNice = 0;
  worker.Wait(worker.Post([&] {
    saveNice = NiceOfThisThread();
    return SaveResult{true, "", {}, {}};
  }));
  EXPECT_GE(saveNice, std::max(10, NiceOfThisThread()));
  EXPECT_LT(NiceOfThisThread(), 10) << "the thread that posted keeps its place";
}

TEST(SaveWorker, SavesRunOneAtATimeInTheOrderTheyCame) {
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> running{0}, mostAtOnce{0};
  SaveWorker worker;
  std::vector<SaveWorker::Ticket> tickets;
  for (int i = 0; i < 20; ++i)
    tickets.push_back(worker.Post([&, i] {
      mostAtOnce = std::max(mostAtOnce.load(), ++running);
      {
        std::lock_guard lock(mutex);
        order.push_back(i);
      }
      --running;
      return SaveResult{true, "", {std::uint8_t(i)}, {}};
    }));
  // Waiting from the last ticket back means earlier results must be kept until their own ticket is
  // asked for; the byte i shows that no two are mixed up.
  for (int i = 19; i >= 0; --i) EXPECT_EQ(worker.Wait(tickets[std::size_t(i)]).thumbnail, std::vector<std::uint8_t>{std::uint8_t(i)});
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[std::size_t(i)] = i;
  EXPECT_EQ(order, expected);
  EXPECT_EQ(mostAtOnce.load(), 1);
}

TEST(SaveWorker, AResultIsTakenOnceItsSaveHasRunAndOnlyOnce) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> done{0};
  SaveWorker worker([&] { ++done; });
  SaveWorker::Ticket ticket = worker.Post([released] {
    released.wait();
    return SaveResult{false, "disk full", {}, {}};
  });
  EXPECT_FALSE(worker.Take(ticket).has_value()) << "still writing";
  release.set_value();
  std::optional<SaveResult> result;
  while (!(result = worker.Take(ticket))) std::this_thread::yield();
  EXPECT_FALSE(result->saved);
  EXPECT_EQ(result->error, "disk full");
  // Read right after Take succeeds, so the callback has to run before the result can be taken.
  EXPECT_EQ(done.load(), 1) << "the main loop is told";
  EXPECT_FALSE(worker.Take(ticket).has_value());
}

TEST(SaveWorker, EndingWaitsForEverySaveStillQueued) {
  std::atomic<int> written{0};
  {
    SaveWorker worker;
    for (int i = 0; i < 5; ++i)
      worker.Post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++written;
        return SaveResult{true, "", {}, {}};
      });
  }
  EXPECT_EQ(written.load(), 5);
}

}  // namespace
}  // namespace placement
