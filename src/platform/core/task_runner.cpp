/*
 * Runs posted jobs on two sets of worker threads, one for awaited jobs and one for the rest, and
 * hands their outcomes to the main thread. A job moves from waiting_ to running_ to finished_
 * under the runner's mutex_, and DeliverFinished empties the last. Each job guards its own outcome
 * and end with a separate lock. The work itself, Drop and onFinished run with the runner's lock
 * released.
 */
#include "platform/core/task_runner.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "platform/base/background_thread.h"

namespace platform {

std::string DescribeFailure(std::exception_ptr error) {
  try {
    // Rethrowing lets the handlers tell the type, so error must hold an exception. bad_alloc comes
    // before its base, std::exception.
    std::rethrow_exception(std::move(error));
  } catch (const std::bad_alloc&) {
    return "not enough memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

namespace task_detail {

void Job::Cancel() {
  // The flag is set even for a job that runs to its end: Finish then leaves its outcome
  // undelivered, while the work sees no stop request.
  cancelled_.store(true, std::memory_order_release);
  if (!options_.runToEnd) stop_.request_stop();
}

bool Job::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void Job::WaitFinished() {
  std::unique_lock lock(mutex_);
  finishedChanged_.wait(lock, [this] { return finished_; });
}

void Job::Run() {
  Execute(stop_.get_token());
  MarkFinished();
}

void Job::Drop() {
  // The outcome is stored before the job counts as finished, so whoever WaitFinished releases
  // finds it there.
  KeepFailure(kNotRun);
  MarkFinished();
}

void Job::MarkFinished() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  finishedChanged_.notify_all();
}

}  // namespace task_detail

// Half the hardware threads, kept within 3 to 5: 8 give 4, 16 give 5, and an unknown count,
// reported as 0, gives 3.
int TaskRunner::DefaultWorkers() { return std::clamp(int(std::thread::hardware_concurrency() / 2), 3, 5); }

TaskRunner::TaskRunner(int workers) : workerCount_(std::max(1, workers)) {}

void TaskRunner::Enqueue(std::shared_ptr<task_detail::Job> job) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      StartWorkersLocked(job->options().awaited);
      waiting_.push_back(std::move(job));
      // Both priorities sleep on wake_, so waking a single thread could pick a worker that may not
      // take this job.
      wake_.notify_all();
      return;
    }
  }
  job->Drop();
}

// Workers start with the first job of their priority, so engines that
// never post (most tests) make no threads.
void TaskRunner::StartWorkersLocked(bool awaited) {
  std::vector<std::thread>& threads = awaited ? awaitedThreads_ : threads_;
  if (!threads.empty()) return;
  for (int i = 0; i < workerCount_; ++i) threads.emplace_back([this, awaited] { Work(awaited); });
}

// The first job of the worker's priority that may run now: not cancelled
// (unless it runs to its end), and first of its lane with no other job of
// the lane running. Cancelled jobs met on the way go to `dropped`, to be let
// go outside the lock.
std::shared_ptr<task_detail::Job> TaskRunner::NextLocked(bool awaited,
                                                         std::vector<std::shared_ptr<task_detail::Job>>& dropped) {
  // Lanes of the jobs passed over so far, of either priority. With A and B waiting in one lane and
  // C in none, one worker takes A, the next skips B and takes C.
  std::set<std::string> lanesAhead;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if ((*it)->cancelled() && !(*it)->options().runToEnd) {
      dropped.push_back(std::move(*it));
      it = waiting_.erase(it);
      continue;
    }
    const auto& job = *it;
    const std::string& lane = job->options().lane;
    const bool mine = job->options().awaited == awaited;
    if (mine && (lane.empty() || (!busyLanes_.count(lane) && !lanesAhead.count(lane)))) {
      auto next = std::move(*it);
      waiting_.erase(it);
      if (!lane.empty()) busyLanes_.insert(lane);
      return next;
    }
    lanesAhead.insert(lane);
    ++it;
  }
  return nullptr;
}

void TaskRunner::Work(bool awaited) {
  if (!awaited) RunThisThreadInTheBackground();
  std::unique_lock lock(mutex_);
  for (;;) {
    std::shared_ptr<task_detail::Job> job;
    std::vector<std::shared_ptr<task_detail::Job>> dropped;
    // Looks for a job before looking at stopping_, so jobs that run to their end are still taken
    // after Stop; a worker leaves once none wait.
    wake_.wait(lock, [&] { return (job = NextLocked(awaited, dropped)) || (stopping_ && waiting_.empty()); });
    if (job) running_.push_back(job);
    lock.unlock();
    for (const auto& cancelled : dropped) cancelled->Drop();
    if (!job) return;
    job->Run();
    Finish(job);
    lock.lock();
  }
}

void TaskRunner::Finish(std::shared_ptr<task_detail::Job> job) {
  {
    std::lock_guard lock(mutex_);
    std::erase(running_, job);
    if (!job->options().lane.empty()) busyLanes_.erase(job->options().lane);
    if (!job->cancelled()) finished_.push_back(std::move(job));
  }
  // A job of the lane it freed may run now.
  wake_.notify_all();
  if (onFinished) onFinished();
}

void TaskRunner::DeliverFinished() {
  std::vector<std::shared_ptr<task_detail::Job>> ended;
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    // Swapped out so that onDone runs unlocked and may post new jobs.
    ended.swap(finished_);
  }
  for (const auto& job : ended) job->Deliver();
}

bool TaskRunner::hasFinished() const {
  std::lock_guard lock(mutex_);
  return !finished_.empty();
}

void TaskRunner::Stop() {
  std::vector<std::shared_ptr<task_detail::Job>> dropped;
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    std::erase_if(waiting_, [&](const std::shared_ptr<task_detail::Job>& job) {
      if (job->options().runToEnd) return false;
      dropped.push_back(job);
      return true;
    });
    for (const auto& job : running_)
      if (!job->options().runToEnd) job->Cancel();
    // Taking the threads out leaves a second Stop, such as the destructor's, nothing to join. They
    // are joined unlocked, since workers need mutex_ to finish.
    threads.swap(threads_);
    std::move(awaitedThreads_.begin(), awaitedThreads_.end(), std::back_inserter(threads));
    awaitedThreads_.clear();
  }
  for (const auto& job : dropped) job->Drop();
  wake_.notify_all();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace platform
