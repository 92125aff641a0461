/*
 * Runs the start sequence as a coroutine that polls one job after another, then delivers the
 * fetched answer through RemoteServices to the registered listeners. The listener id doubles as
 * the record of being registered: 0 means not registered.
 */
#include "shell/config_consumer.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "shell/remote_services.h"

namespace shell {

void ConfigConsumer::BeginStartSequence(SignIn rule) { StartCoroutine(StartSequence(rule)); }

// The waits capture plain pointers: the jobs are kept by the routine's own
// locals, and the compiler mishandles awaited temporaries that own things.
platform::Routine ConfigConsumer::StartSequence(SignIn rule) {
  RemoteServices& services = RemoteServices::Of(platform::Engine::Current());
  auto reachable = services.TestReachable();
  co_await platform::WaitUntil{[job = reachable.get()] { return job->done(); }};
  // An unreachable service skips only the start and the sign-in; the fetch below still runs.
  if (reachable->result()) {
    auto started = services.Initialize();
    co_await platform::WaitUntil{[job = started.get()] { return job->done(); }};
    if (!started->result().empty()) {
      platform::Log::Error(started->result());
      co_return;
    }
    if (rule == SignIn::Always || !services.signedIn()) {
      auto signedIn = services.SignInAnonymously();
      co_await platform::WaitUntil{[job = signedIn.get()] { return job->done(); }};
      if (!signedIn->result().empty()) platform::Log::Info(signedIn->result() + "; going on without it");
    }
  }
  // The id check keeps a repeated sequence from registering twice. Registering before the wait
  // lets answers delivered for other consumers arrive meanwhile.
  if (listenerId_ == 0)
    listenerId_ = services.AddFetchListener([this](const ConfigAnswer& answer) { OnFetched(answer); });
  auto fetched = services.FetchConfig();
  co_await platform::WaitUntil{[job = fetched.get()] { return job->done(); }};
  if (!fetched->result().note.empty()) platform::Log::Info(fetched->result().note);
  if (!fetched->result().error.empty()) {
    platform::Log::Error(fetched->result().error);
    co_return;
  }
  services.Deliver(fetched->result().answer);
}

void ConfigConsumer::OnDestroy() {
  // The engine may already be gone at shutdown, so it is checked before Current is used.
  if (listenerId_ == 0 || !platform::Engine::HasCurrent()) return;
  if (auto* services = platform::Engine::Current().GetService<RemoteServices>())
    services->RemoveFetchListener(listenerId_);
  listenerId_ = 0;
}

}  // namespace shell
