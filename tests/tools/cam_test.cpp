/*
 * Drives the planner scene's camera with simulated keys, pointer moves and wheel deltas, and
 * checks its zoom steps, panning and limits. The fixture opens the scene for each test and keeps
 * pointers to the camera, its Cam component and the menu. Input is written to engine.input first,
 * and a frame must then run before Size() or Position() shows the effect; one test calls
 * Cam::Update() itself instead of running frames. Pointer positions are stored in screen pixels,
 * so the world point beneath a resting pointer changes when the view moves or zooms.
 */
#include "tools/cam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/planner_scene.h"
#include "tools/planner_menu.h"

namespace tools {
namespace {

using platform::KeyCode;

class CamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenPlannerScene(engine, ui);
    camera = platform::Camera::main();
    cam = camera->gameObject().GetComponent<Cam>();
    menu = FindMenu();
  }
  // Searches below each root of the active scene and returns the first menu found, or null if
  // there is none, so a test that needs the menu asserts on it first.
  PlannerMenu* FindMenu() {
    std::vector<PlannerMenu*> found;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found[0];
  }
  // Runs one more frame after the release, so values read after Hold include a frame with the key
  // up, and a second Hold of the same key starts as a new press.
  void Hold(KeyCode key, int frames) {
    engine.input.SetKey(key, true);
    ui.Frames(frames);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }
  void Wheel(float dy) {
    engine.input.AddWheel({0, dy});
    ui.Frames(1);
  }
  // Converts through the camera as it stands now; after a zoom or pan the same world point needs
  // another call.
  void PointAtWorld(float x, float y) { engine.input.SetMousePosition(camera->WorldToScreenPoint({x, y, 0}).xy()); }
  float Size() const { return camera->orthographicSize; }
  // The orthographic size is half the view's height in world units, and a cell is one unit: 1080
  // pixels at size 13.5 give 1080 / 27 = 40 pixels a cell.
  float PixelsPerCell(float size) const { return camera->pixelRect().height / (2 * size); }
  platform::Vector3 WorldUnderPointer() const {
    const platform::Vector2 pointer = engine.input.mousePosition();
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  }
  platform::Vector3 Position() const { return camera->transform().localPosition(); }

  // Members are built in this order and destroyed in reverse, so home outlives the engine, and the
  // engine exists before ui takes its reference to it.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  platform::Camera* camera = nullptr;
  Cam* cam = nullptr;
  PlannerMenu* menu = nullptr;
};

TEST_F(CamTest, TheLargestSizeStaysAndTheViewCentresOnceTheWidthFits) {
  Hold(KeyCode::Minus, 30);
  float largest = Size();
  EXPECT_LE(largest, cam->max);
  EXPECT_GT(PixelsPerCell(largest), PixelsPerCell(cam->max) - 1) << "the furthest whole level within the limit";
  platform::Vector3 before = Position();
  Hold(KeyCode::Minus, 2);
  EXPECT_FLOAT_EQ(Size(), largest) << "no size change, no correction";
  EXPECT_NEAR(Position().x, before.x, 1e-4);
  EXPECT_NEAR(Position().y, before.y, 1e-4);
  ASSERT_GE(Size(), cam->breakOut);
  // At breakOut or above the view's x belongs at cam->middle.x, which is why the size is asserted
  // before the arrow key is tried.
  Hold(KeyCode::LeftArrow, 10);
  EXPECT_FLOAT_EQ(Position().x, cam->middle.x) << "horizontal panning has no lasting effect";
}

TEST_F(CamTest, ZoomingInMovesAQuarterOfTheWayTowardThePointer) {
  Hold(KeyCode::Equals, 6);
  ASSERT_LT(Size(), cam->breakOut);
  PointAtWorld(Position().x - 3, Position().y - 2);
  platform::Vector3 before = Position();
  // Taken before the zoom, because the same pointer position maps to another world point
  // afterwards. With the pointer 3 units to the left, the view should move 0.75 left unless the
  // bounds stop it.
  platform::Vector3 target = camera->ScreenToWorldPoint({engine.input.mousePosition().x, engine.input.mousePosition().y, 0});
  // Hold would run a further frame after the release; here the position is read straight after the
  // single zooming frame.
  engine.input.SetKey(KeyCode::Equals, true);
  ui.Frames(1);
  engine.input.SetKey(KeyCode::Equals, false);
  float expectedX = before.x + (target.x - before.x) * 0.25f;
  EXPECT_NEAR(Position().x, platform::Clamp(expectedX, cam->bounds().left, cam->bounds().right), 1e-3);
}

TEST_F(CamTest, TheWheelZoomsOnlyByWholeStepsWithScrollZoomHeld) {
  PointAtWorld(0, 0);
  engine.input.SetKey(KeyCode::LeftControl, true);
  float before = Size();
  Wheel(0.5f);
  Wheel(2);
  EXPECT_FLOAT_EQ(Size(), before) << "deltas other than exactly 1 never zoom";
  Wheel(1);
  EXPECT_LT(Size(), before);
  engine.input.SetKey(KeyCode::LeftControl, false);
}

TEST_F(CamTest, WheelStepsKeepTheWorldPointUnderThePointerAndLandOnWholePixelsACell) {
  // Two steps in first, so the view is narrower than the world; then points
  // away from its edges, so no limit needs to move the view: (-10, 12) lies
  // left of and above the centre, (12, -8) right of and below it.
  PointAtWorld(Position().x, Position().y);
  engine.input.SetKey(KeyCode::LeftControl, true);
  Wheel(1);
  Wheel(1);
  engine.input.SetKey(KeyCode::LeftControl, false);
  for (platform::Vector2 point : {platform::Vector2{-10, 12}, platform::Vector2{12, -8}, platform::Vector2{3, 2}}) {
    SCOPED_TRACE(testing::Message() << "world point " << point.x << ", " << point.y);
    PointAtWorld(point.x, point.y);
    ui.Frames(1);
    // Sampled once for each point, so the eight steps below are compared with the starting point
    // and small errors cannot add up unnoticed.
    const platform::Vector3 under = WorldUnderPointer();
    engine.input.SetKey(KeyCode::LeftControl, true);
    // Four steps in and four back out, so the next point starts from about the same zoom level.
    for (float wheel : {1.f, 1.f, 1.f, 1.f, -1.f, -1.f, -1.f, -1.f}) {
      const float before = Size();
      Wheel(wheel);
      ASSERT_NE(Size(), before) << "every step zooms";
      const float pixels = PixelsPerCell(Size());
      EXPECT_NEAR(pixels, std::round(pixels), 1e-3) << "whole pixels a cell";
      EXPECT_NEAR(WorldUnderPointer().x, under.x, 0.02f);
      EXPECT_NEAR(WorldUnderPointer().y, under.y, 0.02f);
    }
    engine.input.SetKey(KeyCode::LeftControl, false);
    ui.Frames(1);
  }
}

TEST_F(CamTest, ZoomKeysStepThroughWholePixelsACell) {
  for (KeyCode key : {KeyCode::Equals, KeyCode::Minus}) {
    for (int frame = 0; frame < 6; ++frame) {
      Hold(key, 1);
      const float pixels = PixelsPerCell(Size());
      EXPECT_NEAR(pixels, std::round(pixels), 1e-3) << platform::KeyCodeName(key) << " frame " << frame;
    }
  }
}

TEST_F(CamTest, ZoomKeysRestWhileTheSearchTakesTextButTheWheelZooms) {
  ASSERT_NE(menu, nullptr);
  PointAtWorld(0, 0);
  float before = Size();
  // The flag is set by hand and only Cam::Update() runs, so no other component's update can change
  // it before the camera reads it. The input frame is then closed by hand too.
  menu->inputFocused = true;
  engine.input.SetKey(KeyCode::Equals, true);
  cam->Update();
  engine.input.EndFrame();
  engine.input.SetKey(KeyCode::Equals, false);
  EXPECT_FLOAT_EQ(Size(), before);
  engine.input.SetKey(KeyCode::LeftControl, true);
  engine.input.AddWheel({0, 1});
  cam->Update();
  engine.input.SetKey(KeyCode::LeftControl, false);
  EXPECT_LT(Size(), before);
}

TEST_F(CamTest, WithoutScrollZoomAnyWheelDeltaPans) {
  Hold(KeyCode::Equals, 10);
  ui.Frames(5);
  PointAtWorld(0, 0);
  float y = Position().y;
  Wheel(-0.5f);
  // A delta of -0.5 moves the view by 0.5 * 5 * 0.25 = 0.625 units downward, less if the lower
  // bound is reached first.
  EXPECT_NEAR(Position().y, platform::Clamp(y - 0.5f * 5 * 0.25f, cam->bounds().bottom, cam->bounds().top), 1e-3);
}

TEST_F(CamTest, TheViewNeverLeavesTheWorld) {
  Hold(KeyCode::Equals, 20);
  Hold(KeyCode::LeftArrow, 200);
  Hold(KeyCode::DownArrow, 200);
  // The world shows right of the palette's column; the view may reach
  // under the column, but the visible part never passes the world's edge.
  platform::Rect shown = ui.Find("viewPort")->GetComponent<platform::RectTransform>()->ScreenRect();
  // This is the lower left corner of the visible part. Cells are centred on whole coordinates, so
  // the world's left edge lies half a cell beyond column -39, at -39.5.
  auto corner = camera->ScreenToWorldPoint({shown.x, shown.y, 0});
  EXPECT_GE(corner.x, -39.5f - 1e-3);
  EXPECT_GE(corner.y, -29.5f - 1e-3);
}

}  // namespace
}  // namespace tools
