#pragma once
// The engine's one way to run work off the main thread: a few joinable
// workers, owned by the engine, take the jobs in the order they were posted.
//
// - A job gives a value; an exception it throws becomes a failed outcome
//   with the exception's message, never the end of the app.
// - The outcome goes back to the main thread: the engine hands it to the
//   job's `onDone` at the start of a frame, and the task can also be asked
//   (`Take`) or waited for (`Wait`, when leaving must not go on without it).
// - A task is cancelled when its owner drops it: a job that has not begun
//   never runs, a running one sees its stop token asked to stop, and its
//   outcome is dropped. A job posted to run to its end (a save) still runs.
// - Jobs that share a lane run one after another, in the order posted
//   (two saves of one world, two writes of one file).
// - `onFinished` is called on the worker as each job ends, so a window that
//   sleeps wakes to show it; the frame that follows delivers the outcome.
// - Workers run at background priority, so a busy frame keeps most of the
//   processor. A job the user waits to see (a thumbnail in view) is posted
//   `awaited`: it runs on workers of its own at normal priority, which start
//   with the first such job, so a loaded machine does not hold it back.
// - Stopping (the engine's end) drops the jobs that have not begun, except
//   those that run to their end, and joins every worker: no thread of the
//   runner outlives it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

// What a job gave: its value, or why it gave none.
template <class T>
struct TaskOutcome {
  std::optional<T> value;
  std::string failure;  // the message of what the job threw, or that it did not run
  bool ok() const { return value.has_value(); }
};

// The failure a thrown exception stands for, in words a notice can carry.
std::string DescribeFailure(std::exception_ptr error);

struct TaskOptions {
  // Jobs of one non-empty lane run one at a time, in the order posted.
  std::string lane = {};
  // The job runs even when its task is dropped and when the runner stops.
  bool runToEnd = false;
  // The user waits to see the outcome: the job runs at normal priority.
  bool awaited = false;
};

namespace task_detail {

inline const std::string kNotRun = "the work was stopped before it ran";

// What a job's work gives, whether it takes a stop token or nothing.
template <class Work>
using ResultOf = typename std::conditional_t<std::is_invocable_v<Work&, std::stop_token>,
                                             std::invoke_result<Work&, std::stop_token>, std::invoke_result<Work&>>::type;

// Shared by a task, the runner and the worker that runs it.
class Job {
 public:
  explicit Job(TaskOptions options) : options_(std::move(options)) {}
  virtual ~Job() = default;

  const TaskOptions& options() const { return options_; }
  // Any thread.
  void Cancel();
  bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
  bool finished() const;
  void WaitFinished();
  // On a worker: runs the work and keeps its outcome; never throws.
  void Run();
  // The runner drops a job that will not run.
  void Drop();
  // On the main thread: hands the outcome to onDone, if one waits for it.
  virtual void Deliver() = 0;

 protected:
  virtual void Execute(std::stop_token stop) noexcept = 0;
  virtual void KeepFailure(std::string why) = 0;
  void MarkFinished();

  mutable std::mutex mutex_;

 private:
  TaskOptions options_;
  std::condition_variable finishedChanged_;
  bool finished_ = false;
  std::atomic<bool> cancelled_{false};
  std::stop_source stop_;
};

template <class T>
class TypedJob final : public Job {
 public:
  TypedJob(std::function<T(std::stop_token)> work, std::function<void(TaskOutcome<T>)> onDone, TaskOptions options)
      : Job(std::move(options)), work_(std::move(work)), onDone_(std::move(onDone)) {}

  // A job that needs no work: its value is known.
  void FinishWith(T value) {
    {
      std::lock_guard lock(mutex_);
      outcome_ = TaskOutcome<T>{std::move(value), {}};
    }
    MarkFinished();
  }
  std::optional<TaskOutcome<T>> TakeOutcome() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
  }
  void Deliver() override {
    if (cancelled() || !onDone_) return;
    if (auto outcome = TakeOutcome()) std::exchange(onDone_, nullptr)(std::move(*outcome));
  }

 private:
  void Execute(std::stop_token stop) noexcept override {
    TaskOutcome<T> outcome;
    try {
      outcome.value.emplace(work_(std::move(stop)));
    } catch (...) {
      outcome.failure = DescribeFailure(std::current_exception());
    }
    // What the work held goes now, not with the last holder of the task.
    work_ = nullptr;
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
  }
  void KeepFailure(std::string why) override {
    work_ = nullptr;
    std::lock_guard lock(mutex_);
    outcome_ = TaskOutcome<T>{std::nullopt, std::move(why)};
  }

  std::function<T(std::stop_token)> work_;
  std::function<void(TaskOutcome<T>)> onDone_;
  std::optional<TaskOutcome<T>> outcome_;
};

}  // namespace task_detail

// Sees whether a job has ended without holding it: dropping a watch
// cancels nothing, and a watch outlives its task.
class TaskWatch {
 public:
  TaskWatch() = default;
  explicit TaskWatch(std::shared_ptr<task_detail::Job> job) : job_(std::move(job)) {}
  bool done() const { return !job_ || job_->finished(); }
  void Wait() const {
    if (job_) job_->WaitFinished();
  }

 private:
  std::shared_ptr<task_detail::Job> job_;
};

// The owner's hold on a posted job. Dropping it cancels the job.
template <class T>
class Task {
 public:
  Task() = default;
  explicit Task(std::shared_ptr<task_detail::TypedJob<T>> job) : job_(std::move(job)) {}
  // A task already done with `value`, for an answer that needs no work.
  static Task Ready(T value) {
    auto job = std::make_shared<task_detail::TypedJob<T>>(nullptr, nullptr, TaskOptions{});
    job->FinishWith(std::move(value));
    return Task(std::move(job));
  }
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Cancel();
      job_ = std::move(other.job_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Cancel(); }

  bool valid() const { return job_ != nullptr; }
  TaskWatch Watch() const { return TaskWatch(job_); }
  // The job has ended (or will never run).
  bool done() const { return job_ && job_->finished(); }
  // The outcome once the job has ended; the task is then empty.
  std::optional<TaskOutcome<T>> Take() {
    if (!done()) return std::nullopt;
    return std::exchange(job_, nullptr)->TakeOutcome();
  }
  // Blocks until the job has ended and gives its outcome; the task is then empty.
  TaskOutcome<T> Wait() {
    if (!job_) return {std::nullopt, task_detail::kNotRun};
    job_->WaitFinished();
    auto outcome = std::exchange(job_, nullptr)->TakeOutcome();
    return outcome ? std::move(*outcome) : TaskOutcome<T>{std::nullopt, task_detail::kNotRun};
  }
  // The job does not run if it has not begun, is asked to stop if it has,
  // and its outcome is dropped. A job that runs to its end still runs.
  void Cancel() {
    if (job_) std::exchange(job_, nullptr)->Cancel();
  }

 private:
  std::shared_ptr<task_detail::TypedJob<T>> job_;
};

// Waits in a routine until the task's job has ended. It asks for no frame:
// the job's end wakes a sleeping window and asks for the frame that sees it.
struct WaitForTask : WaitUntilInput {
  template <class T>
  explicit WaitForTask(const Task<T>& task) : WaitUntilInput{[&task] { return task.done(); }} {}
};

class TaskRunner {
 public:
  // A few: enough that a slow request does not hold up a save, few enough
  // to leave the machine to the frames.
  static int DefaultWorkers();

  explicit TaskRunner(int workers = DefaultWorkers());
  ~TaskRunner() { Stop(); }
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // Posts `work`, a callable taking nothing or a std::stop_token. `onDone`
  // gets the outcome on the main thread, in the frame after the job ends,
  // unless the task was dropped or its outcome taken first.
  template <class Work, class Result = task_detail::ResultOf<Work>>
  Task<Result> Post(Work work, std::type_identity_t<std::function<void(TaskOutcome<Result>)>> onDone = {},
                    TaskOptions options = {}) {
    auto job = std::make_shared<task_detail::TypedJob<Result>>(Adapt(std::move(work)), std::move(onDone),
                                                               std::move(options));
    Enqueue(job);
    return Task<Result>(std::move(job));
  }

  // On the main thread: hands the outcomes of the jobs that ended to their
  // `onDone`. The engine calls it at the start of every frame.
  void DeliverFinished();
  // Jobs have ended whose outcomes the next frame delivers.
  bool hasFinished() const;
  // Drops the jobs that have not begun (but those that run to their end),
  // asks the running ones to stop, and joins the workers. Posting after
  // stopping drops the job at once.
  void Stop();

  // Called on a worker whenever a job has ended.
  std::function<void()> onFinished;
  // Of each priority.
  int workers() const { return workerCount_; }

 private:
  template <class Work>
  static std::function<task_detail::ResultOf<Work>(std::stop_token)> Adapt(Work work) {
    if constexpr (std::is_invocable_v<Work&, std::stop_token>)
      return work;
    else
      return [work = std::move(work)](std::stop_token) mutable { return work(); };
  }
  void Enqueue(std::shared_ptr<task_detail::Job> job);
  void StartWorkersLocked(bool awaited);
  void Work(bool awaited);
  std::shared_ptr<task_detail::Job> NextLocked(bool awaited, std::vector<std::shared_ptr<task_detail::Job>>& dropped);
  void Finish(std::shared_ptr<task_detail::Job> job);

  const int workerCount_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<task_detail::Job>> waiting_;
  std::vector<std::shared_ptr<task_detail::Job>> running_;
  std::set<std::string> busyLanes_;
  std::vector<std::shared_ptr<task_detail::Job>> finished_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  std::vector<std::thread> awaitedThreads_;
};

}  // namespace platform
