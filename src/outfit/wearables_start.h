#pragma once
// The gender choice shown when the outfit scene starts: it hides itself and
// activates the character, after making it female for the female button.
#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace outfit {

class EquipHandle;

class WearablesStart final : public platform::Component {
 public:
  platform::GameObject* eh = nullptr;
  platform::Button* male = nullptr;
  platform::Button* female = nullptr;

  void Start() override;
  void maleclick();
  void femaleclick();

 private:
  void Choose(bool isFemale);
};

}  // namespace outfit
