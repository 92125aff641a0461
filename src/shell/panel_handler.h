#pragma once
// The menu screen's navigation: six states (home and five panels), the
// buttons that switch between them, and the short closing animation played
// when a panel gives way: the panel left stays under a cover that fades in
// over it, then the new state shows.
//
// Each switch is numbered. A routine whose switch is no longer the newest
// when its wait ends does nothing more, so quick switches never bring back
// an older panel, its content or its cover.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace shell {

class LinkButton;

class ClosingOverlay;

class PanelHandler : public platform::Component {
 public:
  platform::Button* homeBtn = nullptr;
  platform::Button* plannerBtn = nullptr;
  platform::Button* setBtn = nullptr;
  platform::Button* calculatorBtn = nullptr;
  platform::Button* calculatorBtn2 = nullptr;
  platform::Button* aboutBtn = nullptr;
  platform::Button* discordBtn = nullptr;
  platform::Button* instagramBtn = nullptr;
  platform::Button* quitBtn = nullptr;
  // Opens the community pages, and says when one cannot open.
  LinkButton* links = nullptr;

  platform::GameObject* plannerPanel = nullptr;
  platform::GameObject* setPanel = nullptr;
  platform::GameObject* calculatorPanel = nullptr;
  platform::GameObject* calculatorPanel2 = nullptr;
  platform::GameObject* aboutPanel = nullptr;
  platform::GameObject* plannerFullPanel = nullptr;
  platform::GameObject* setFullPanel = nullptr;
  platform::GameObject* calculatorFullPanel = nullptr;
  platform::GameObject* calculatorFullPanel2 = nullptr;
  platform::GameObject* aboutFullPanel = nullptr;

  platform::GameObject* closingPanel = nullptr;
  platform::GameObject* title = nullptr;

  std::string current = "home";

  static constexpr double kClosingSeconds = 0.25;
  static constexpr double kContentDelaySeconds = 0.5;

  void Start() override;

  void HomeClick();
  void PlannerClick();
  void SetClick();
  void CalculatorClick();
  void CalculatorClick2();
  void AboutClick();
  void DiscordClick();
  void InstagramClick();
  void QuitClick();

  platform::Routine ClosingAnimation(platform::GameObject* panel, platform::GameObject* content);

 private:
  struct PanelEntry {
    const char* name;
    platform::Button* button;
    platform::GameObject* panel;
    platform::GameObject* content;
  };
  void Open(int index);
  void HideAllPanels();
  // Hides the panels but the one shown now when a closing animation will
  // play over it.
  void HidePanelsForSwitch();
  platform::GameObject* ShownPanel() const;
  void SetNavigationInteractable(platform::Button* except);
  PanelEntry Entry(int index) const;

  std::uint64_t switches_ = 0;
};

}  // namespace shell
