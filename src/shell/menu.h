#pragma once
// The menu screen's controller on "Middle Panel": the loading overlay and
// the loads of the planner and the outfit designer, the version label and
// the new-world prompt.
#include "platform/component.h"
#include "platform/routine.h"

namespace platform {
class GameObject;
class Slider;
class Text;
}  // namespace platform

namespace shell {

class Menu : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Middle Panel";
  static constexpr int kPlannerScene = 1;
  static constexpr int kSetScene = 2;

  platform::GameObject* loading = nullptr;
  platform::Slider* slider = nullptr;
  platform::Text* version = nullptr;
  platform::GameObject* namePrompt = nullptr;

  void Start() override;

  void NewClick();
  void LoadPlannerClick();
  void NewSet();

  platform::Routine LoadAsyncPlanner();
  platform::Routine LoadAsyncSet();
};

}  // namespace shell
