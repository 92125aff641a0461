/*
 * Switches the menu between its states: a click handler updates the buttons, hides panels and
 * starts ClosingAnimation, which shows the new state after its waits. Entry maps an index to a
 * panel's name, button and objects, so the loops treat the five panels alike. current and
 * switches_ tie the steps together: the first tells which state is being left, the second lets a
 * waiting routine notice that a later click has overtaken it.
 */
#include "shell/panel_handler.h"

#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/core/game_object.h"
#include "platform/services/settings.h"
#include "shell/closing_overlay.h"
#include "shell/link_button.h"

namespace shell {
namespace {

constexpr int kPanelCount = 5;
enum PanelIndex { kPlanner, kSet, kCalculator, kCalculator2, kAbout };

void Bind(platform::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void Show(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The default branch serves kAbout and also any index outside the enum. The loops run to
// kPanelCount, so a new panel needs an enum value, a case here and a higher count.
PanelHandler::PanelEntry PanelHandler::Entry(int index) const {
  switch (index) {
    case kPlanner: return {"planner", plannerBtn, plannerPanel, plannerFullPanel};
    case kSet: return {"set", setBtn, setPanel, setFullPanel};
    case kCalculator: return {"calculator", calculatorBtn, calculatorPanel, calculatorFullPanel};
    case kCalculator2: return {"calculator2", calculatorBtn2, calculatorPanel2, calculatorFullPanel2};
    default: return {"about", aboutBtn, aboutPanel, aboutFullPanel};
  }
}

void PanelHandler::Start() {
  Bind(homeBtn, [this] { HomeClick(); });
  Bind(plannerBtn, [this] { PlannerClick(); });
  Bind(setBtn, [this] { SetClick(); });
  Bind(calculatorBtn, [this] { CalculatorClick(); });
  Bind(calculatorBtn2, [this] { CalculatorClick2(); });
  Bind(aboutBtn, [this] { AboutClick(); });
  Bind(discordBtn, [this] { DiscordClick(); });
  Bind(instagramBtn, [this] { InstagramClick(); });
  Bind(quitBtn, [this] { QuitClick(); });
  HideAllPanels();
  if (homeBtn) homeBtn->set_interactable(false);
}

void PanelHandler::HideAllPanels() {
  for (int i = 0; i < kPanelCount; ++i) Show(Entry(i).panel, false);
}

platform::GameObject* PanelHandler::ShownPanel() const {
  for (int i = 0; i < kPanelCount; ++i)
    if (platform::GameObject* panel = Entry(i).panel; panel && panel->activeSelf()) return panel;
  return nullptr;
}

void PanelHandler::HidePanelsForSwitch() {
  // On a quick planner, set, about sequence, current already says "set" at the last click while
  // the planner panel is still the active one under the cover; searching for the active panel
  // keeps the right one.
  platform::GameObject* leaving = current != "home" && closingPanel ? ShownPanel() : nullptr;
  for (int i = 0; i < kPanelCount; ++i)
    if (Entry(i).panel != leaving) Show(Entry(i).panel, false);
}

void PanelHandler::SetNavigationInteractable(platform::Button* except) {
  for (int i = 0; i < kPanelCount; ++i)
    if (auto* b = Entry(i).button) b->set_interactable(b != except);
  if (homeBtn) homeBtn->set_interactable(homeBtn != except);
  if (quitBtn) quitBtn->set_interactable(true);
}

void PanelHandler::Open(int index) {
  PanelEntry target = Entry(index);
  SetNavigationInteractable(target.button);
  HidePanelsForSwitch();
  StartCoroutine(ClosingAnimation(target.panel, target.content));
  // Written last: HidePanelsForSwitch reads current as the state being left, and so does the
  // routine's first check, which counts on StartCoroutine running it up to its first wait at once.
  current = target.name;
  Show(title, false);
}

void PanelHandler::PlannerClick() { Open(kPlanner); }
void PanelHandler::SetClick() { Open(kSet); }
void PanelHandler::CalculatorClick() { Open(kCalculator); }
void PanelHandler::CalculatorClick2() { Open(kCalculator2); }
void PanelHandler::AboutClick() { Open(kAbout); }

void PanelHandler::HomeClick() {
  SetNavigationInteractable(homeBtn);
  HidePanelsForSwitch();
  StartCoroutine(ClosingAnimation(nullptr, nullptr));
  current = "home";
  Show(title, true);
}

platform::Routine PanelHandler::ClosingAnimation(platform::GameObject* panel, platform::GameObject* content) {
  const std::uint64_t mine = ++switches_;
  if (current != "home" && closingPanel) {
    closingPanel->SetActive(false);
    closingPanel->SetActive(true);
    if (auto* overlay = closingPanel->GetComponent<ClosingOverlay>()) overlay->Restart();
    co_await platform::WaitForSeconds{kClosingSeconds};
    // An overtaken routine leaves closingPanel alone, since the newer switch has restarted or
    // hidden it.
    if (mine != switches_) co_return;
    closingPanel->SetActive(false);
  } else {
    Show(closingPanel, false);  // the cover of an earlier switch ends with it
  }
  // Takes away the panel that HidePanelsForSwitch left active under the cover.
  HideAllPanels();
  if (!panel) co_return;
  panel->SetActive(true);
  if (!content) co_return;
  // Content follows its panel: from planner to set, the panel shows after 0.25 s and the content
  // another 0.5 s later, at 0.75 s.
  content->SetActive(false);
  co_await platform::WaitForSeconds{kContentDelaySeconds};
  if (mine == switches_) content->SetActive(true);
}

void PanelHandler::DiscordClick() {
  if (links) links->Open(platform::Settings::kDiscordUrl);
}
void PanelHandler::InstagramClick() {
  if (links) links->Open(platform::Settings::kInstagramUrl);
}
void PanelHandler::QuitClick() { platform::Application::Quit(); }

}  // namespace shell
