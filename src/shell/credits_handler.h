#pragma once
// The menu's credits label, filled from the remote configuration.
#include "shell/config_consumer.h"

namespace platform {
class Text;
}

namespace shell {

class CreditsHandler final : public ConfigConsumer {
 public:
  platform::Text* text = nullptr;

  void Start() override { BeginStartSequence(SignIn::Always); }
  void CheckCredits(const ConfigAnswer& answer);

 private:
  void OnFetched(const ConfigAnswer& answer) override { CheckCredits(answer); }
};

}  // namespace shell
