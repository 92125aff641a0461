#pragma once
// A menu component that reads the remote configuration. When the menu
// starts it runs the start sequence: unless the service is unreachable,
// start the services and sign in anonymously (always, or only when no one
// is signed in yet; a failed sign-in is ignored); then register its listener
// and fetch. A failed start or fetch is logged and calls no listener. The
// listener hears every fetch that completes while it is registered, the
// other consumers' too, and is removed when the component goes.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "shell/remote_config.h"

namespace shell {

class ConfigConsumer : public platform::Component {
 public:
  void OnDestroy() override;

 protected:
  enum class SignIn { Always, WhenSignedOut };
  void BeginStartSequence(SignIn rule);
  virtual void OnFetched(const ConfigAnswer& answer) = 0;

 private:
  platform::Routine StartSequence(SignIn rule);
  int listenerId_ = 0;
};

}  // namespace shell
