/*
 * One mutex guards the job queue, the finished results and the stop flag, and it is not held while
 * a job runs, so posting and polling need not wait for a slow save. Post hands out a ticket, Work
 * files the result under it, and Take or Wait moves it out, so a result can be collected once.
 */
#include "placement/save_worker.h"

#include "platform/base/background_thread.h"

namespace placement {

// The thread is the last member declared, so the mutex, conditions and queue exist before Work
// uses them.
SaveWorker::SaveWorker(std::function<void()> onDone) : onDone_(std::move(onDone)), worker_([this] { Work(); }) {}

SaveWorker::~SaveWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

SaveWorker::Ticket SaveWorker::Post(Job job) {
  std::lock_guard lock(mutex_);
  Ticket ticket = next_++;
  queue_.emplace_back(ticket, std::move(job));
  wake_.notify_one();
  return ticket;
}

std::optional<SaveResult> SaveWorker::Take(Ticket ticket) {
  std::lock_guard lock(mutex_);
  auto it = done_.find(ticket);
  if (it == done_.end()) return std::nullopt;
  SaveResult result = std::move(it->second);
  done_.erase(it);
  return result;
}

SaveResult SaveWorker::Wait(Ticket ticket) {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return done_.count(ticket) != 0; });
  SaveResult result = std::move(done_[ticket]);
  done_.erase(ticket);
  return result;
}

// Queued jobs still run once stopping is asked: they are saves.
void SaveWorker::Work() {
  platform::RunThisThreadInTheBackground();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    auto [ticket, job] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    SaveResult result = job();
    lock.lock();
    done_.emplace(ticket, std::move(result));
    finished_.notify_all();
    // Called with the mutex held, so the callback must not call back into this worker.
    if (onDone_) onDone_();
  }
}

}  // namespace placement
