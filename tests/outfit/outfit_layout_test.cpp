// The outfit scene's layout by shell's Resize: the side panel's width by
// window size and platform, the camera's right edge on the padding object
// (0.9 units short of it on phones, 0.6 with a notch), two decimals, and
// the phone's smaller switch grid and picture camera.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/services/application.h"
#include "platform/services/safe_area.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace {

struct LayoutCase {
  const char* what;
  int width, height;
  platform::Platform platform;
  platform::SafeAreaInsets insets;
  float panelWidth;
  float edgeShort;  // how far left of the padding object the camera's right edge stands
};

class OutfitLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    const LayoutCase& c = GetParam();
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    platform::Application::SetPlatformForTesting(c.platform);
    platform::SafeArea::SetInsetsForTesting(c.insets);
    engine.screen = {c.width, c.height};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kSetScene);
    ui.Frames(3);
  }
  void TearDown() override {
    platform::Application::ResetPlatformForTesting();
    platform::SafeArea::SetInsetsForTesting({});
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_P(OutfitLayoutTest, PanelWidthAndCameraEdge) {
  const LayoutCase& c = GetParam();
  auto* panel = ui.Find("sidePanel")->GetComponent<platform::RectTransform>();
  EXPECT_EQ(panel->sizeDelta.x, c.panelWidth) << c.what;
  platform::Camera* camera = platform::Camera::main();
  ASSERT_TRUE(camera);
  const float x = camera->transform().position().x;
  EXPECT_FLOAT_EQ(x, std::round(x * 100) / 100) << "two decimals";
  const float edge = camera->ViewportToWorldPoint({1, 0.5f, 0}).x;
  const float padding = ui.Find("paddingObj")->transform().position().x;
  EXPECT_NEAR(padding - edge, c.edgeShort, 0.0051) << c.what;
  EXPECT_EQ(camera->transform().localScale().x, 0.4f);
  const bool phone = c.platform != platform::Platform::Desktop;
  EXPECT_EQ(ui.Find("wSwitch")->GetComponent<platform::GridLayoutGroup>()->cellSize.x, phone ? 40 : 42);
  EXPECT_EQ(ui.Find("renderCam")->transform().localScale().x, phone ? 0.6f : 1.f);
  if (!phone) {
    // The body's middle stands at world x 0: the middle of what the panel leaves free.
    const float free = c.width - panel->ScreenRect().width;
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, free / 2, 1) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OutfitLayoutTest,
    ::testing::Values(LayoutCase{"desktop 1024 x 768", 1024, 768, platform::Platform::Desktop, {}, 400, 0},
                      LayoutCase{"desktop 1025 x 768", 1025, 768, platform::Platform::Desktop, {}, 500, 0},
                      LayoutCase{"desktop 1024 x 769", 1024, 769, platform::Platform::Desktop, {}, 500, 0},
                      LayoutCase{"phone", 1600, 720, platform::Platform::Android, {}, 450, 0.9f},
                      LayoutCase{"phone with a notch", 1600, 720, platform::Platform::IOS, {80, 0, 0, 0}, 450, 0.6f}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
