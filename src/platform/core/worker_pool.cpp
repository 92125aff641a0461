#include "platform/core/worker_pool.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"

namespace platform {

WorkerPool::WorkerPool(int helpers) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

WorkerPool& WorkerPool::Of(Engine& engine) {
  if (auto* pool = engine.GetService<WorkerPool>()) return *pool;
  const int helpers = std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 3);
  engine.SetService(std::make_shared<WorkerPool>(helpers));
  return *engine.GetService<WorkerPool>();
}

// Items are handed out one at a time under the lock: they are big (a tile,
// a batch of looks), so taking one costs next to nothing beside it. The
// round ends when every item has run, whichever threads ran them: a helper
// the system has not woken yet is not waited for.
void WorkerPool::RunItems(std::unique_lock<std::mutex>& lock) {
  while (next_ < count_) {
    const int item = next_++;
    lock.unlock();
    call_(task_, item);
    lock.lock();
    if (++completed_ == count_) finished_.notify_all();
  }
}

void WorkerPool::Run(int count, void* task, Call call) {
  if (count <= 0) return;
  if (count == 1 || helpers_.empty()) {
    for (int i = 0; i < count; ++i) call(task, i);
    return;
  }
  std::unique_lock lock(mutex_);
  task_ = task;
  call_ = call;
  count_ = count;
  next_ = 0;
  completed_ = 0;
  wake_.notify_all();
  RunItems(lock);
  finished_.wait(lock, [this] { return completed_ == count_; });
  count_ = next_ = completed_ = 0;
  task_ = nullptr;
  call_ = nullptr;
}

void WorkerPool::Help() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || next_ < count_; });
    if (stopping_) return;
    RunItems(lock);
  }
}

}  // namespace platform
