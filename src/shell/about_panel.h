#pragma once
// A pop-up that closes on Escape, on its button, or on a press outside it.
#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace shell {

class AboutPanel : public platform::Component {
 public:
  platform::GameObject* abt = nullptr;
  platform::Button* btn = nullptr;

  void Start() override;
  void Update() override;
  void ClosePanel();
};

}  // namespace shell
