#pragma once
// A few threads that share the main thread's heaviest loops (a frame's
// tiles and the looks they draw). Each item of a loop is run by exactly one
// thread and no two items touch the same memory, so what comes out is what
// one thread would make; the call returns once every item has run.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Engine;

class WorkerPool {
 public:
  explicit WorkerPool(int helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The engine's pool, made on first use: one helper less than the
  // machine's threads, at most three (the machine is the user's, too).
  static WorkerPool& Of(Engine& engine);

  // Runs task(i) for every i in [0, count) on the helpers and the calling
  // thread. The task is called where it stands (nothing is allocated).
  template <class Task>
  void ForEach(int count, Task& task) {
    Run(count, &task, [](void* t, int item) { (*static_cast<Task*>(t))(item); });
  }
  int threads() const { return int(helpers_.size()) + 1; }

 private:
  using Call = void (*)(void* task, int item);
  void Run(int count, void* task, Call call);
  void Help();
  void RunItems(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  void* task_ = nullptr;
  Call call_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int completed_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace platform
