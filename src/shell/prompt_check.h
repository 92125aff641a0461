#pragma once
// Closes a yes/no prompt when the user presses anywhere outside it and its
// two buttons, and forgets what the buttons were bound to, so the next
// opening binds afresh.
#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace shell {

class PromptCheck : public platform::Component {
 public:
  platform::Button* yesBtn = nullptr;
  platform::Button* noBtn = nullptr;
  platform::GameObject* panel = nullptr;

  void Update() override;
};

}  // namespace shell
