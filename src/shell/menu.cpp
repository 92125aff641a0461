#include "shell/menu.h"

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/slider.h"
#include "platform/text.h"
#include "shell/analytics.h"

namespace shell {
namespace {

// A load held back from activation stops at 0.9, which fills the bar.
constexpr float kHeldBackProgress = 0.9f;

}  // namespace

void Menu::Start() {
  if (loading) slider = loading->GetComponentInChildren<platform::Slider>(true);
  if (version) version->text = "Version: " + platform::Application::version();
}

void Menu::NewClick() {
  if (namePrompt) namePrompt->SetActive(true);
}

void Menu::LoadPlannerClick() { StartCoroutine(LoadAsyncPlanner()); }

void Menu::NewSet() { StartCoroutine(LoadAsyncSet()); }

platform::Routine Menu::LoadAsyncPlanner() {
  SendEvent("Planner Click");
  auto load = platform::Engine::Current().scenes.LoadSceneAsync(kPlannerScene);
  load->allowSceneActivation = false;
  if (loading) loading->SetActive(true);
  while (!load->isDone) {
    float p = load->progress / kHeldBackProgress;
    if (slider) slider->value = p;
    if (p == 1.f) load->allowSceneActivation = true;
    co_await platform::NextFrame{};
  }
}

platform::Routine Menu::LoadAsyncSet() {
  SendEvent("Set Click");
  auto load = platform::Engine::Current().scenes.LoadSceneAsync(kSetScene);
  if (loading) loading->SetActive(true);
  while (!load->isDone) {
    if (slider) slider->value = load->progress / kHeldBackProgress;
    co_await platform::NextFrame{};
  }
}

}  // namespace shell
