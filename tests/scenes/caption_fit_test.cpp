// Every caption of the calculator panels (the class captions over the count
// fields and the keypad's keys) stays on one line inside its cell at every
// screen size the layout rules tell apart, on desktops and on phones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/services/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/resources.h"
#include "platform/runs/scene_lookup.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "shell/menu.h"
#include "shell/panel_handler.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace scenes {
namespace {

// The platform belongs to the case as well as the size, since the same number of pixels can be
// laid out by different rules on a desktop and on a phone.
struct ScreenCase {
  int width, height;
  platform::Platform platform;
};

class CaptionFitTest : public testing::TestWithParam<ScreenCase> {
 protected:
  // The platform and the screen size are set before the scene loads, so whatever its objects read
  // while they are built already belongs to this case. The two frames afterwards let the menu
  // start before a test touches it.
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    platform::Application::SetPlatformForTesting(GetParam().platform);
    engine.screen = {GetParam().width, GetParam().height};
    RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(kMenuScene);
    ui.Frames(2);
  }
  // The platform set for a case is static state that outlives the fixture, so it is reset or later
  // tests would run as a phone.
  void TearDown() override { platform::Application::ResetPlatformForTesting(); }

  // The captions under `panel`: class captions and the keys' labels.
  std::vector<platform::Text*> Captions(const std::string& panel) {
    std::vector<platform::Text*> captions;
    platform::GameObject* root = ui.Find(panel);
    // A missing panel gives an empty list, which the test's minimum count turns into a failure.
    if (!root) return captions;
    std::vector<platform::Text*> texts;
    root->GetComponentsInChildren(texts);
    for (platform::Text* text : texts) {
      const std::string& name = text->gameObject().name();
      const platform::Transform* parent = text->transform().parent();
      // rfind with position 0 matches a prefix: a "Text" under "btnPlus" is a key label, one under
      // "plusbtn" is not. The parent is tested first because a root object has none.
      bool key = name == "Text" && parent && parent->gameObject().name().rfind("btn", 0) == 0;
      if (key || name.find("Class") != std::string::npos) captions.push_back(text);
    }
    return captions;
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_P(CaptionFitTest, CaptionsStayOnOneLineInsideTheirCells) {
  auto* handler = ui.Find(shell::Menu::kObjectName)->GetComponent<shell::PanelHandler>();
  for (bool mining : {false, true}) {
    if (mining)
      handler->CalculatorClick2();
    else
      handler->CalculatorClick();
    // One second outlasts the closing animation and the delay before the content shows, also on
    // the second pass, which switches from one calculator panel to the other.
    ui.Seconds(1);
    const std::string panel = mining ? "calculatorFullPanel2" : "calculatorFullPanel";
    std::vector<platform::Text*> captions = Captions(panel);
    // Without a minimum count, renamed objects would leave the loop nothing to check and the test
    // would still pass.
    ASSERT_GT(captions.size(), 25u) << panel;
    for (platform::Text* caption : captions) {
      const platform::Rect cell = caption->rectTransform()->ScreenRect();
      // Screen pixels per layout unit: a cell 20 units high that covers 30 pixels gives 1.5, the
      // scale at which the caption is placed.
      const float scale = cell.height / caption->rectTransform()->rect().height;
      platform::TextPlacement placed;
      ASSERT_TRUE(caption->Place(caption->text, cell, scale, placed));
      const std::string what = caption->text + " in " + caption->transform().parent()->gameObject().name();
      EXPECT_EQ(placed.lines.size(), 1u) << what << " wraps";
      if (placed.lines.empty()) continue;
      EXPECT_LE(placed.lines[0].width, std::ceil(cell.width)) << what << " is wider than its cell";
      EXPECT_LE(placed.font->ascent() - placed.font->descent(), std::ceil(cell.height) + 1)
          << what << " is taller than its cell";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CaptionFitTest,
    testing::Values(ScreenCase{800, 600, platform::Platform::Desktop}, ScreenCase{1024, 768, platform::Platform::Desktop},
                    ScreenCase{1280, 800, platform::Platform::Desktop}, ScreenCase{1920, 1080, platform::Platform::Desktop},
                    ScreenCase{2560, 1440, platform::Platform::Desktop}, ScreenCase{1280, 720, platform::Platform::Android},
                    ScreenCase{1600, 720, platform::Platform::Android}, ScreenCase{2340, 1080, platform::Platform::Android},
                    ScreenCase{2778, 1284, platform::Platform::IOS}));

}  // namespace
}  // namespace scenes
