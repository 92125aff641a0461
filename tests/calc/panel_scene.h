#pragma once
// A headless menu-like screen holding the calculator panels, with helpers
// that act as a user would: press through the pointer, type, step frames.
#include <gtest/gtest.h>

#include <string>

#include "calc/calculator.h"
#include "calc/mining_cal.h"
#include "platform/services/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/safe_area.h"
#include "platform/ui/ui_factory.h"
#include "scenes/calculator_panels.h"

namespace calc {

class PanelScene : public testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1280, 800};
    canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
  }
  void TearDown() override {
    platform::Application::ResetPlatformForTesting();
    platform::SafeArea::ResetForTesting();
  }

  platform::Transform* NewContent(const std::string& name) {
    platform::Image* content = ui.CreatePanel(name, &canvas->transform(), platform::Color::Clear());
    content->raycastTarget = false;
    return &content->transform();
  }
  Calculator& BuildFish() {
    return *scenes::BuildCalculatorPanel(NewContent("calculatorFullPanel"), ui.style())->GetComponent<Calculator>();
  }
  MiningCal& BuildMining() {
    return *scenes::BuildMiningPanel(NewContent("calculatorFullPanel2"), ui.style())->GetComponent<MiningCal>();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
  }
  template <class T>
  T& Named(const std::string& name) {
    platform::GameObject* object = platform::GameObject::Find(name);
    if (!object) throw std::runtime_error("no active object named " + name);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error(name + " lacks the component asked for");
    return *component;
  }
  platform::InputField& Field(const std::string& name) { return Named<platform::InputField>(name); }
  std::string Label(const std::string& name) { return Named<platform::Text>(name).text; }

  // A press and release at the middle of the named object, through the event system.
  void Tap(const std::string& name) {
    engine.input.SetMousePosition(Named<platform::RectTransform>(name).ScreenRect().center());
    engine.input.SetMouseButton(0, true);
    Frame();
    engine.input.SetMouseButton(0, false);
    Frame();
  }
  // Gives a field the focus as a press on it would (it may be scrolled out of view).
  void Focus(const std::string& name) {
    Field(name).ActivateInputField();
    Frame();
  }
  void Type(const std::string& text) {
    engine.input.AddText(text);
    Frame();
  }
  void PressKey(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) Named<platform::Button>(button).onClick.Invoke();
  }
  void SetCounts(KeypadPanel& panel, const std::string& text, int onlyClass = -1) {
    for (const auto& kind : panel.kinds)
      for (int c = 0; c < 5; ++c)
        if (onlyClass < 0 || c == onlyClass) kind.fields[c]->set_text(text);
  }

  platform::Engine engine;
  platform::UiFactory ui;
  platform::Canvas* canvas = nullptr;
};

}  // namespace calc
