#include "shell/config_consumer.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "shell/remote_services.h"

namespace shell {
namespace {

// A step's error message: its own, or why its job failed.
std::string ErrorOf(platform::TaskOutcome<std::string> outcome) {
  return outcome.ok() ? std::move(*outcome.value) : outcome.failure;
}

}  // namespace

void ConfigConsumer::BeginStartSequence(SignIn rule) { StartCoroutine(StartSequence(rule)); }

// The tasks are the routine's own locals, so a menu that goes stops its
// requests; each wait is named, as the compiler mishandles awaited
// temporaries that own things. A job that failed by throwing counts as
// the step failing.
platform::Routine ConfigConsumer::StartSequence(SignIn rule) {
  RemoteServices& services = RemoteServices::Of(platform::Engine::Current());
  auto reachable = services.TestReachable();
  platform::WaitForTask reached{reachable};
  co_await reached;
  if (reachable.Take()->value.value_or(false)) {
    auto started = services.Initialize();
    platform::WaitForTask initialised{started};
    co_await initialised;
    const std::string startError = ErrorOf(*started.Take());
    if (!startError.empty()) {
      platform::Log::Error(startError);
      co_return;
    }
    if (rule == SignIn::Always || !services.signedIn()) {
      auto signedIn = services.SignInAnonymously();
      platform::WaitForTask signedInWait{signedIn};
      co_await signedInWait;
      const std::string signInError = ErrorOf(*signedIn.Take());
      if (!signInError.empty()) platform::Log::Info(signInError + "; going on without it");
    }
  }
  if (listenerId_ == 0)
    listenerId_ = services.AddFetchListener([this](const ConfigAnswer& answer) { OnFetched(answer); });
  auto fetched = services.FetchConfig();
  platform::WaitForTask fetchedWait{fetched};
  co_await fetchedWait;
  platform::TaskOutcome<FetchResult> outcome = *fetched.Take();
  FetchResult result = outcome.ok() ? std::move(*outcome.value) : FetchResult{"remote configuration: " + outcome.failure, {}, {}};
  if (!result.note.empty()) platform::Log::Info(result.note);
  if (!result.error.empty()) {
    platform::Log::Error(result.error);
    co_return;
  }
  services.Deliver(result.answer);
}

void ConfigConsumer::OnDestroy() {
  // The engine may already be gone at shutdown, so it is checked before Current is used.
  if (listenerId_ == 0 || !platform::Engine::HasCurrent()) return;
  if (auto* services = platform::Engine::Current().GetService<RemoteServices>())
    services->RemoveFetchListener(listenerId_);
  listenerId_ = 0;
}

}  // namespace shell
