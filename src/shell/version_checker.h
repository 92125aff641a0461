#pragma once
// The menu's update notice: shown, and never hidden again, once the
// remote configuration names another published version than this one.
#include "shell/config_consumer.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace shell {

class VersionChecker final : public ConfigConsumer {
 public:
  platform::GameObject* updatePanel = nullptr;  // none: no notice
  platform::Text* updateText = nullptr;

  void Start() override { BeginStartSequence(SignIn::WhenSignedOut); }
  void CheckRemoteVersion(const ConfigAnswer& answer);

 private:
  void OnFetched(const ConfigAnswer& answer) override { CheckRemoteVersion(answer); }
};

}  // namespace shell
