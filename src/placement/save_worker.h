#pragma once
// Runs the slow part of world saves on a thread of its own: encoding the
// thumbnail and the world, writing the world file and the restore point.
// The main thread gathers what a save needs (the items, the thumbnail's
// pixels) and posts it; the worker takes the saves one at a time in the
// order they came, so a later save never lands before an earlier one. Its
// end waits for every save still queued, so nothing posted is lost.
//
// The worker touches nothing but the job it runs; results go back by
// ticket, and `onDone` (called on the worker) lets the main loop know.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storage/serial_list.h"
#include "storage/world_data.h"

namespace placement {

struct SaveResult {
  bool saved = false;
  std::string error;
  std::vector<std::uint8_t> thumbnail;  // the encoded thumbnail the file now holds
  // The items the save was given, handed back (written or not) so that a
  // full world is moved to the worker and back rather than copied.
  storage::SerialList<storage::BlockData> items;
  // Why the restore point was not written, when the world file was.
  std::string restorePointError = {};
};

class SaveWorker {
 public:
  using Job = std::function<SaveResult()>;
  using Ticket = std::uint64_t;

  explicit SaveWorker(std::function<void()> onDone = {});
  ~SaveWorker();
  SaveWorker(const SaveWorker&) = delete;
  SaveWorker& operator=(const SaveWorker&) = delete;

  Ticket Post(Job job);
  // The result once the job has run; nullopt while it waits or runs.
  std::optional<SaveResult> Take(Ticket ticket);
  // Blocks until the job has run.
  SaveResult Wait(Ticket ticket);

 private:
  void Work();

  std::function<void()> onDone_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::pair<Ticket, Job>> queue_;
  std::map<Ticket, SaveResult> done_;
  Ticket next_ = 1;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace placement
