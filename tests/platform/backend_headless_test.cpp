/*
 * Steps the application loop on the headless backend and checks its timing, quitting, preferences,
 * clipboard and drawing. A registered scene holds a component that counts updates and quit notices
 * into the fixture's fields and asks to quit after a set number of updates.
 */
#include <gtest/gtest.h>

#include "platform/runs/app_loop.h"
#include "platform/render/camera.h"
#include "platform/services/clipboard.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/runs/headless_backend.h"
#include "platform/services/paths.h"
#include "platform/services/player_prefs.h"
#include "support/temp_home.h"

namespace platform {
namespace {

struct QuitCounter : Component {
  // Both pointers lead to the fixture's counters and must be set before the first Update, which
  // the scene's loader does.
  int* quits = nullptr;
  int* updates = nullptr;
  // The count rises from 0, so -1 is never met and no quit is asked for.
  int quitAfter = -1;
  void Update() override {
    if (++*updates == quitAfter) engine().RequestQuit();
  }
  void OnApplicationQuit() override { ++*quits; }
  Engine& engine() { return Engine::Current(); }
};

class HeadlessLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fields are read when the scene loads, so a test may still change quitAfter before
    // LoadSceneNow.
    engine.scenes.Register(0, "Test", [this](Scene&) {
      auto* counter = GameObject::Create("Counter")->AddComponent<QuitCounter>();
      counter->quits = &quits;
      counter->updates = &updates;
      counter->quitAfter = quitAfter;
    });
  }
  int quits = 0;
  int updates = 0;
  int quitAfter = 5;
  testsupport::TempHome home;
  Engine engine;
  // Declared after engine because it is built from it and has to go first.
  AppLoop loop{engine, std::make_shared<HeadlessBackend>()};
};

TEST_F(HeadlessLoop, FramesStandForOneSixtiethOfASecond) {
  engine.scenes.LoadSceneNow(0);
  // The counter asks to quit at update 5, but Step carries on; that request ends Run, not single
  // steps.
  for (int i = 0; i < 60; ++i) loop.Step();
  EXPECT_EQ(engine.time.frameCount, 60);
  EXPECT_NEAR(engine.time.time, 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(engine.time.deltaTime, 1.0 / 60);
}

TEST_F(HeadlessLoop, RunEndsWhenQuitIsRequestedAndNotifiesOnce) {
  engine.scenes.LoadSceneNow(0);
  loop.Run();
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(quits, 1);
  loop.Finish();
  EXPECT_EQ(quits, 1);
}

TEST_F(HeadlessLoop, FinishSavesThePreferences) {
  engine.scenes.LoadSceneNow(0);
  PlayerPrefs::SetString("zoomInKey", "Equals");
  loop.Finish();
  EXPECT_TRUE(std::filesystem::exists(Paths::ConfigFolder() / "prefs.json"));
}

TEST_F(HeadlessLoop, ClipboardIsTheBackendsBuffer) {
  Clipboard::SetText("copied");
  EXPECT_EQ(engine.GetService<Backend>()->GetClipboardText(), "copied");
}

TEST_F(HeadlessLoop, DrawFrameIsScreenSizedAndShowsTheCamera) {
  engine.screen.width = 64;
  engine.screen.height = 40;
  engine.scenes.LoadSceneNow(0);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->backgroundColor = Color::Rgb(10, 20, 30);
  const Bitmap& frame = loop.DrawFrame();
  ASSERT_EQ(frame.width(), 64);
  ASSERT_EQ(frame.height(), 40);
  EXPECT_EQ(frame.at(0, 0), (Rgba8{10, 20, 30, 255}));
  // The last pixel of a 64 by 40 frame, so the two corners show that the background covers it from
  // end to end.
  EXPECT_EQ(frame.at(63, 39), (Rgba8{10, 20, 30, 255}));
}

TEST_F(HeadlessLoop, FrameWithoutCamerasIsBlack) {
  engine.scenes.LoadSceneNow(0);
  EXPECT_EQ(loop.DrawFrame().at(3, 3), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace platform
