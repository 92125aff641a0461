/*
 * Connects the outfit screen's buttons and colour field to handlers, which act on the equip state
 * through `eh`, on the two cameras, and on panels that are shown or hidden. Start does the wiring
 * and Update keeps the colour hint current. An action that needs confirming is split over two
 * presses: the first shows a prompt, and the yes handler carries the action out. The menu load and
 * the timed hiding of the copied label run as coroutines, so they span several frames.
 */
#include "outfit/wearables_buttons.h"

#include <memory>

#include "outfit/color_code.h"
#include "outfit/equip_handle.h"
#include "outfit/outfit_list.h"
#include "outfit/outfit_notice.h"
#include "outfit/wearables.h"
#include "outfit/wearables_render.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/services/clipboard.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace outfit {
namespace {

constexpr int kMenuScene = 0;
// A scene load reports 0.9 when it is ready to switch.
constexpr float kFullProgress = 0.9f;

void SetShown(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Bind(platform::Button* button, WearablesButtons* self, void (WearablesButtons::*operation)()) {
  // The listener holds a plain pointer to the component, so the component must live as long as the
  // button can be clicked.
  if (button) button->onClick.AddListener([self, operation] { (self->*operation)(); });
}

}  // namespace

void WearablesButtons::Start() {
  if (wear) wearablesList = &wear->wearablesDB;
  Bind(back, this, &WearablesButtons::BackScene);
  Bind(render, this, &WearablesButtons::RenderClick);
  Bind(clearer, this, &WearablesButtons::ClearClick);
  Bind(breaker, this, &WearablesButtons::BreakerTxt);
  Bind(clearerYes, this, &WearablesButtons::ClearYes);
  Bind(clearerNo, this, &WearablesButtons::ClearNo);
  Bind(infoBtn, this, &WearablesButtons::StatsOpen);
  Bind(copy, this, &WearablesButtons::CopyClick);
  Bind(exitStats, this, &WearablesButtons::ExitClick);
  Bind(breakYes, this, &WearablesButtons::BreakYes);
  Bind(breakNo, this, &WearablesButtons::BreakNo);
  // The text passed with the event is ignored, because ChangeColor reads the field itself and may
  // also empty it.
  if (colorInput) colorInput->onEndEdit.AddListener([this](const std::string&) { ChangeColor(); });
}

void WearablesButtons::Update() {
  if (!placeholder || !mainCamera) return;
  // The code is written again only when the background changed.
  std::string code = ColorPlaceholder(mainCamera->backgroundColor);
  if (placeholder->text != code) placeholder->text = std::move(code);
}

void WearablesButtons::BackScene() {
  // One load at a time: a second press while leaving does nothing.
  if (leaving_) return;
  // Nothing here sets this back, so one component starts at most one menu load.
  leaving_ = true;
  StartCoroutine(LoadAsyncMenu());
}

platform::Routine WearablesButtons::LoadAsyncMenu() {
  const std::shared_ptr<platform::AsyncOperation> operation =
      platform::Engine::Current().scenes.LoadSceneAsync(kMenuScene);
  SetShown(loading, true);
  while (!operation->isDone) {
    // Dividing by 0.9 fills the bar when the load is ready: a progress of 0.45 shows as 0.5, and
    // 0.9 as 1.
    if (slider) slider->value = operation->progress / kFullProgress;
    co_await platform::NextFrame{};
  }
}

void WearablesButtons::RenderClick() {
  if (!renderCam) return;
  // Copied at each click, so the picture gets the background as it is now. The call below only
  // raises a request, which WearablesRender takes up in its own Update.
  if (mainCamera) renderCam->backgroundColor = mainCamera->backgroundColor;
  if (auto* picture = renderCam->gameObject().GetComponent<WearablesRender>()) picture->CaptureScreenshot();
}

void WearablesButtons::ClearClick() { SetShown(clearerPrompt, true); }

void WearablesButtons::ClearYes() {
  if (eh) eh->ClearAll();
}

void WearablesButtons::ClearNo() { SetShown(clearerPrompt, false); }

void WearablesButtons::BreakerTxt() {
  // Asks only when break mode is on and something is drawn. With no prompt assigned the mode
  // switches at once, since there would be nothing to answer.
  if (eh && eh->rules().breakMe && breakPrompt && eh->rules().AnythingShown()) return SetShown(breakPrompt, true);
  SwitchBreakMode();
}

void WearablesButtons::BreakYes() {
  SetShown(breakPrompt, false);
  SwitchBreakMode();
}

void WearablesButtons::BreakNo() { SetShown(breakPrompt, false); }

void WearablesButtons::SwitchBreakMode() {
  if (eh) eh->BreakAll();
  // Flipped from its own state, not read from the rules, so it agrees with the mode only if both
  // start in step.
  if (breakerTxt) breakerTxt->SetActive(!breakerTxt->activeSelf());
}

void WearablesButtons::StatsOpen() {
  SetShown(statsPanel, true);
  LoadStats();
}

void WearablesButtons::ExitClick() { SetShown(statsPanel, false); }

void WearablesButtons::ChangeColor() {
  if (!colorInput || !mainCamera) return;
  const std::string typed = colorInput->text();
  if (typed.empty()) return;
  const auto color = ColorFromInput(typed);
  if (!color) {
    if (notice) notice->Tell("\"" + typed + "\" is no colour: type a code such as #5C94CC or a name such as navy");
    return;
  }
  // The lambda refers to the local `color`, so Change has to run it before this function returns.
  if (eh) eh->Change([&] { mainCamera->backgroundColor = *color; });
  else mainCamera->backgroundColor = *color;
  colorInput->set_text("");
}

void WearablesButtons::LoadStats() {
  if (!statsTxt || !wearablesList || !eh) return;
  const EquipRules& rules = eh->rules();
  std::string text = OutfitListText(*wearablesList, [&](const WearablesData& wd) { return rules.shown(wd.baseObj); });
  // Read before the move below, which may leave `text` empty.
  const bool any = !text.empty();
  statsTxt->text = any ? std::move(text) : std::string(kNothingToList);
  if (copy) copy->set_interactable(any);
}

void WearablesButtons::CopyClick() {
  if (statsTxt) platform::Clipboard::SetText(statsTxt->text);
  SetShown(statsPanel, false);
  SetShown(copied, true);
  StartCoroutine(OffObject(copied));
}

platform::Routine WearablesButtons::OffObject(platform::GameObject* object) {
  // The object may be destroyed during the wait, so it is held by a Ref that is tested again
  // afterwards.
  platform::Ref<platform::GameObject> target(object);
  co_await platform::WaitForSeconds{kCopiedSeconds};
  if (target) target->SetActive(false);
}

}  // namespace outfit
