// The planner's camera on a phone under fingers, fed as the window feeds
// them: two fingers spread apart zoom in and pinched together zoom out; in
// move mode one finger drags the view, outside it the view stays.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/finger_events.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "support/planner_scene.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "tools/cam.h"
#include "tools/planner_menu.h"

namespace tools {
namespace {

using platform::FingerAction;
using platform::Vector2;

class TouchCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::SetPlatformForTesting(platform::Platform::Android);
    testsupport::OpenPlannerScene(engine, ui);
    camera = platform::Camera::main();
  }
  void TearDown() override { platform::Application::ResetPlatformForTesting(); }

  // Two fingers about the middle of the world's view, `from` pixels apart,
  // moved in steps until they are `to` apart, then lifted.
  void Pinch(float from, float to) {
    const Vector2 middle{640, 360};
    platform::ApplyFinger(engine.input, 0, middle - Vector2{from / 2, 0}, FingerAction::Down);
    platform::ApplyFinger(engine.input, 1, middle + Vector2{from / 2, 0}, FingerAction::Down);
    ui.Frames(1);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
      const float apart = from + (to - from) * float(i) / kSteps;
      platform::ApplyFinger(engine.input, 0, middle - Vector2{apart / 2, 0}, FingerAction::Move);
      platform::ApplyFinger(engine.input, 1, middle + Vector2{apart / 2, 0}, FingerAction::Move);
      ui.Frames(1);
    }
    platform::ApplyFinger(engine.input, 0, middle - Vector2{to / 2, 0}, FingerAction::Up);
    platform::ApplyFinger(engine.input, 1, middle + Vector2{to / 2, 0}, FingerAction::Up);
    ui.Frames(1);
  }

  void Drag(Vector2 from, Vector2 to) {
    platform::ApplyFinger(engine.input, 0, from, FingerAction::Down);
    ui.Frames(1);
    for (int i = 1; i <= 5; ++i) {
      platform::ApplyFinger(engine.input, 0, from + (to - from) * (float(i) / 5), FingerAction::Move);
      ui.Frames(1);
    }
    platform::ApplyFinger(engine.input, 0, to, FingerAction::Up);
    ui.Frames(1);
  }

  PlannerMenu& Menu() {
    std::vector<PlannerMenu*> found;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
    return *found.at(0);
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  platform::Camera* camera = nullptr;
};

TEST_F(TouchCameraTest, SpreadingTwoFingersZoomsInAndPinchingZoomsOut) {
  const float whole = camera->orthographicSize;
  Pinch(100, 700);
  const float closer = camera->orthographicSize;
  EXPECT_LT(closer, whole - 1) << "spread apart";
  Pinch(700, 100);
  EXPECT_GT(camera->orthographicSize, closer + 1) << "pinched together";
}

TEST_F(TouchCameraTest, InMoveModeOneFingerDragsTheViewOtherwiseItStays) {
  Pinch(100, 900);  // closer in, so there is room to pan
  const platform::Vector3 before = camera->transform().localPosition();
  Drag({640, 300}, {640, 420});
  EXPECT_NEAR(camera->transform().localPosition().y, before.y, 1e-4) << "without move mode a finger places, not pans";
  Menu().Move();
  ui.Frames(1);
  Drag({640, 300}, {640, 420});
  EXPECT_LT(camera->transform().localPosition().y, before.y - 0.5f) << "dragging up pulls the world up: the view goes down";
}

}  // namespace
}  // namespace tools
