#pragma once
// The outside services the menu talks to: a reachability test, start-up,
// anonymous sign-in and the configuration fetch, with listeners that hear
// of every fetch that completes. One per engine (`Of`).
//
// Everything that waits for the network is a job of the engine's task
// runner, with time limits; a call returns the job's task, which the
// interface thread reads once it is done, and dropping the task stops a
// request under way. Listeners are called on the interface thread only, by
// `Deliver`. Without a configured address nothing is ever sent: the test
// says "not reachable" and a fetch answers with the default origin. When the
// service cannot be reached, the copy of its last answer kept on disk is
// served with the cached origin.
#include <atomic>
#include <stop_token>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/task_runner.h"
#include "shell/remote_config.h"

namespace platform {
class Engine;
}

namespace shell {

struct FetchResult {
  std::string error;  // empty: `answer` holds the fetched configuration
  std::string note;   // for the log: why the kept copy was served
  ConfigAnswer answer;
};

struct RemoteServicesOptions {
  std::string url;  // the service's base address; empty: none
  std::filesystem::path idFile;     // the anonymous id, kept between runs
  std::filesystem::path cacheFile;  // the last remote answer
  long connectTimeoutMs = 3000;
  long totalTimeoutMs = 10000;
};

class RemoteServices {
 public:
  RemoteServices(RemoteServicesOptions options, platform::TaskRunner& runner);

  // The engine's services, configured from the settings on first use.
  static RemoteServices& Of(platform::Engine& engine);

  platform::Task<bool> TestReachable() const;
  // Each job's result is an error message, empty on success.
  platform::Task<std::string> Initialize() const;
  platform::Task<std::string> SignInAnonymously();
  bool signedIn() const { return *signedIn_; }
  platform::Task<FetchResult> FetchConfig() const;

  int AddFetchListener(std::function<void(const ConfigAnswer&)> listener);
  void RemoveFetchListener(int id);
  // Hands a completed fetch to every registered listener.
  void Deliver(const ConfigAnswer& answer);
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  platform::TaskRunner& runner_;
  std::shared_ptr<const RemoteServicesOptions> options_;
  std::shared_ptr<std::atomic<bool>> signedIn_;
  std::map<int, std::function<void(const ConfigAnswer&)>> listeners_;
  int nextListener_ = 1;
};

}  // namespace shell
