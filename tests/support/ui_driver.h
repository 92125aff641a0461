#pragma once
// Drives a scene the way a user does: finds an interface element by name
// and clicks its centre through the engine's input, one frame down and one
// frame up, at 60 frames a second.
// A user aims at the drawn screen, and drawing lays the interface out: an
// element the frame's own layout missed (a row listed in a panel that a
// click switched on) is aimed at where it is drawn, not at the place it was
// made at.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/runs/scene_lookup.h"

namespace testsupport {

class UiDriver {
 public:
  explicit UiDriver(platform::Engine& engine) : engine_(engine) {}

  static constexpr double kFrame = 1.0 / 60;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  platform::GameObject* Find(const std::string& name) {
    return platform::SceneLookup::FindActive(engine_, name);
  }
  bool Active(const std::string& name) { return platform::SceneLookup::AnyActive(engine_, name); }

  platform::Vector2 CentreOf(const std::string& name) {
    platform::GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << "no active element " << name;
    if (!object) return {};
    platform::Canvas::RebuildLayouts();
    auto* rect = object->GetComponent<platform::RectTransform>();
    EXPECT_NE(rect, nullptr) << name << " has no rectangle";
    return rect ? rect->ScreenRect().center() : platform::Vector2{};
  }

  void PointAt(platform::Vector2 at) { engine_.input.SetMousePosition(at); }
  void Press(platform::Vector2 at) {
    PointAt(at);
    engine_.input.SetMouseButton(0, true);
    Frames(1);
  }
  void Release() {
    engine_.input.SetMouseButton(0, false);
    Frames(1);
  }
  void ClickAt(platform::Vector2 at) {
    Press(at);
    Release();
  }
  void Click(const std::string& name) { ClickAt(CentreOf(name)); }

 private:
  platform::Engine& engine_;
};

}  // namespace testsupport
