#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/services/application.h"
#include "shell/menu.h"
#include "scenes/scenes.h"
#include "shell/analytics.h"
#include "shell/panel_handler.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace shell {
namespace {

struct RecordedEvents : Analytics {
  std::vector<std::string> events;
  void Record(const std::string& event) override { events.push_back(event); }
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    engine.SetService<Analytics>(analytics);
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    ui.Frames(2);
  }
  bool Interactable(const std::string& name) {
    auto* object = ui.Find(name);
    return object && object->GetComponent<platform::Button>()->interactable();
  }

  testsupport::TempHome home;
  std::shared_ptr<RecordedEvents> analytics = std::make_shared<RecordedEvents>();
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_F(MenuTest, StartsAtHome) {
  EXPECT_TRUE(ui.Active("title"));
  for (const char* panel : {"plannerPanel", "setPanel", "calculatorPanel", "calculatorPanel2", "aboutPanel"})
    EXPECT_FALSE(ui.Active(panel)) << panel;
  EXPECT_FALSE(Interactable("homeBtn"));
  EXPECT_TRUE(Interactable("plannerBtn"));
}

TEST_F(MenuTest, FromHomeAPanelShowsAtOnceAndItsContentHalfASecondLater) {
  ui.Click("plannerBtn");
  EXPECT_TRUE(ui.Active("plannerPanel"));
  EXPECT_FALSE(ui.Active("closingPanel")) << "no closing animation from home";
  EXPECT_FALSE(ui.Active("plannerFullPanel"));
  EXPECT_FALSE(ui.Active("title"));
  EXPECT_FALSE(Interactable("plannerBtn"));
  EXPECT_TRUE(Interactable("homeBtn"));
  ui.Seconds(0.4);
  EXPECT_FALSE(ui.Active("plannerFullPanel"));
  ui.Seconds(0.15);
  EXPECT_TRUE(ui.Active("plannerFullPanel"));
}

TEST_F(MenuTest, FromAnotherPanelTheClosingAnimationPlaysFirst) {
  ui.Click("plannerBtn");
  ui.Seconds(1);
  ui.Click("calculatorBtn");
  EXPECT_TRUE(ui.Active("closingPanel"));
  EXPECT_FALSE(ui.Active("plannerPanel")) << "the other panels hide at once";
  EXPECT_FALSE(ui.Active("calculatorPanel"));
  ui.Seconds(0.25);
  EXPECT_FALSE(ui.Active("closingPanel"));
  EXPECT_TRUE(ui.Active("calculatorPanel"));
  EXPECT_FALSE(ui.Active("calculatorFullPanel"));
  ui.Seconds(0.55);
  EXPECT_TRUE(ui.Active("calculatorFullPanel")) << "0.75 s after the click";
}

TEST_F(MenuTest, GoingHomePlaysTheClosingAnimationAndShowsTheTitleOnly) {
  ui.Click("aboutBtn");
  ui.Seconds(1);
  ui.Click("homeBtn");
  EXPECT_TRUE(ui.Active("closingPanel"));
  EXPECT_TRUE(ui.Active("title"));
  ui.Seconds(1);
  EXPECT_FALSE(ui.Active("closingPanel"));
  EXPECT_FALSE(ui.Active("aboutPanel"));
  EXPECT_FALSE(ui.Active("aboutFullPanel"));
  EXPECT_FALSE(Interactable("homeBtn"));
}

TEST_F(MenuTest, ALateContentStepOnlyShowsItsOwnPanelsContent) {
  ui.Click("plannerBtn");
  ui.Seconds(0.1);
  ui.Click("setBtn");
  ui.Seconds(1.5);
  EXPECT_TRUE(ui.Active("setFullPanel"));
  EXPECT_FALSE(ui.Active("plannerPanel")) << "the newest switch decides what shows";
}

TEST_F(MenuTest, ThePlannerLoadFillsTheBarBeforeTheSwitch) {
  auto* menu = ui.Find("Middle Panel")->GetComponent<Menu>();
  menu->LoadPlannerClick();
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"PC Users", "Planner Click"})) << "the menu start sends the platform's event";
  EXPECT_TRUE(ui.Active("loading"));
  auto* bar = ui.Find("progress")->GetComponent<platform::Slider>();
  float lastBar = 0;
  for (int i = 0; i < 10 && engine.scenes.GetActiveScene().buildIndex() == scenes::kMenuScene; ++i) {
    lastBar = bar->value;
    ui.Frames(1);
  }
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), scenes::kPlannerScene);
  EXPECT_EQ(lastBar, 1.f) << "the bar stood exactly full before the switch";
}

TEST_F(MenuTest, TheSetLoadSendsItsEvent) {
  ui.Click("setBtn");
  ui.Seconds(1);
  ui.Click("setStartBtn");
  ui.Frames(3);
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), scenes::kSetScene);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"PC Users", "Set Click"}));
}

TEST_F(MenuTest, APressOnYesOrNoNeverCountsAsOutsideThePrompt) {
  auto* layer = platform::SceneLookup::FindFirst(engine, [](platform::GameObject& g) { return g.name() == "promptLayer"; });
  ASSERT_NE(layer, nullptr);
  layer->SetActive(true);
  int yes = 0;
  ui.Find("yesBtn")->GetComponent<platform::Button>()->onClick.AddListener([&] { ++yes; });
  ui.Click("yesBtn");
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(layer->activeSelf());
  ui.ClickAt({5, 5});
  EXPECT_FALSE(layer->activeSelf()) << "a press outside closes it";
  layer->SetActive(true);
  ui.Frames(1);
  EXPECT_EQ(ui.Find("yesBtn")->GetComponent<platform::Button>()->onClick.listenerCount(), 0)
      << "closing from outside forgets the bindings";
}

TEST_F(MenuTest, EscapeClosesTheCreditsPopUpAndChangesNothingWhenHidden) {
  ui.Click("aboutBtn");
  ui.Seconds(1);
  ui.Click("creditsBtn");
  EXPECT_TRUE(ui.Active("creditsPopup"));
  engine.input.SetKey(platform::KeyCode::Escape, true);
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("creditsPopup"));
  ui.Frames(1);
  engine.input.SetKey(platform::KeyCode::Escape, false);
  ui.Frames(1);
  EXPECT_TRUE(ui.Active("aboutFullPanel"));
}

TEST_F(MenuTest, TheVersionLabelNamesTheBuild) {
  auto* label = ui.Find("version")->GetComponent<platform::Text>();
  EXPECT_EQ(label->text, "Version: " + platform::Application::version());
}

}  // namespace
}  // namespace shell
