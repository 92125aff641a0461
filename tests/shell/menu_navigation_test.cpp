/*
 * Plays a user on the menu screen: it clicks buttons, lets time pass through the UI driver and
 * checks which panels, contents and buttons are then visible or usable. A switch from one panel to
 * another first closes the old one under a fading cover, then shows the new panel and, half a
 * second later, its content; a switch from home skips the closing. The tests probe shortly before
 * and after these moments, so their waits depend on the menu's delays. Later parts repeat this
 * with hurried clicks and with drawn pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/bitmap.h"
#include "platform/render/resources.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "scenes/scenes.h"
#include "shell/analytics.h"
#include "shell/panel_handler.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace shell {
namespace {

// Collects the events in order, so a test can compare the whole list and notice extra ones.
struct RecordedEvents : Analytics {
  std::vector<std::string> events;
  void Record(const std::string& event) override { events.push_back(event); }
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    // The service is set before the scene loads because the menu sends an event as it starts,
    // which a later one would miss.
    engine.SetService<Analytics>(analytics);
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    ui.Frames(2);
  }
  // A missing object answers false, so a true answer also proves that the button exists.
  bool Interactable(const std::string& name) {
    auto* object = ui.Find(name);
    return object && object->GetComponent<platform::Button>()->interactable();
  }

  testsupport::TempHome home;
  // Declared before the engine so that the fixture's own pointer lives on while the engine is torn
  // down.
  std::shared_ptr<RecordedEvents> analytics = std::make_shared<RecordedEvents>();
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_F(MenuTest, StartsAtHome) {
  EXPECT_TRUE(ui.Active("title"));
  for (const char* panel : {"plannerPanel", "setPanel", "calculatorPanel", "calculatorPanel2", "aboutPanel"})
    EXPECT_FALSE(ui.Active(panel)) << panel;
  // The button of the place already shown is disabled, which is how the tests tell where the menu
  // is.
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
  // The two waits close in on the half second from both sides: nothing yet at 0.4, shown by 0.55.
  ui.Seconds(0.4);
  EXPECT_FALSE(ui.Active("plannerFullPanel"));
  ui.Seconds(0.15);
  EXPECT_TRUE(ui.Active("plannerFullPanel"));
}

TEST_F(MenuTest, FromAnotherPanelTheClosingAnimationPlaysFirst) {
  ui.Click("plannerBtn");
  // Lets the first panel finish opening, so the next click starts from a settled panel and not
  // from a pending switch.
  ui.Seconds(1);
  ui.Click("calculatorBtn");
  EXPECT_TRUE(ui.Active("closingPanel"));
  EXPECT_TRUE(ui.Active("plannerPanel")) << "the panel left fades under the cover";
  EXPECT_FALSE(ui.Active("calculatorPanel"));
  // The closing must be over within 0.25 seconds. The content delay starts after it, so the
  // content is still hidden here.
  ui.Seconds(0.25);
  EXPECT_FALSE(ui.Active("closingPanel"));
  EXPECT_FALSE(ui.Active("plannerPanel"));
  EXPECT_TRUE(ui.Active("calculatorPanel"));
  EXPECT_FALSE(ui.Active("calculatorFullPanel"));
  // This brings the total to 0.8 seconds, just past the 0.75 at which the content is due.
  ui.Seconds(0.55);
  EXPECT_TRUE(ui.Active("calculatorFullPanel")) << "0.75 s after the click";
}

TEST_F(MenuTest, GoingHomePlaysTheClosingAnimationAndShowsTheTitleOnly) {
  ui.Click("aboutBtn");
  ui.Seconds(1);
  ui.Click("homeBtn");
  EXPECT_TRUE(ui.Active("closingPanel"));
  // The title appears with the click and does not wait for the closing animation, unlike a panel.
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
  // The planner's content is still due at 0.5 seconds when this click comes at 0.1. That pending
  // step must not bring the planner back, and the wait of 1.5 seconds runs past both.
  ui.Click("setBtn");
  ui.Seconds(1.5);
  EXPECT_TRUE(ui.Active("setFullPanel"));
  EXPECT_FALSE(ui.Active("plannerPanel")) << "the newest switch decides what shows";
}

TEST_F(MenuTest, ThePlannerLoadFillsTheBarBeforeTheSwitch) {
  auto* menu = ui.Find("Middle Panel")->GetComponent<Menu>();
  // Called directly, so the load does not depend on the planner panel having been opened first.
  menu->LoadPlannerClick();
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"PC Users", "Planner Click"})) << "the menu start sends the platform's event";
  EXPECT_TRUE(ui.Active("loading"));
  auto* bar = ui.Find("progress")->GetComponent<platform::Slider>();
  float lastBar = 0;
  // The loop is bounded, so a load that never finishes fails the scene check below and does not
  // hang the test.
  for (int i = 0; i < 10 && engine.scenes.GetActiveScene().buildIndex() == scenes::kMenuScene; ++i) {
    // The bar is read before each frame, while the menu scene is still active. After the frame
    // that switches scenes it may be gone, so lastBar holds the last value seen before that.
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
  // The platform's event from the menu start comes first, then one event for the click on the
  // start button.
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"PC Users", "Set Click"}));
}

TEST_F(MenuTest, APressOnYesOrNoNeverCountsAsOutsideThePrompt) {
  auto* layer = platform::SceneLookup::FindFirst(engine, [](platform::GameObject& g) { return g.name() == "promptLayer"; });
  ASSERT_NE(layer, nullptr);
  layer->SetActive(true);
  int yes = 0;
  // The added listener shows that the press reached the button as well as leaving the prompt open.
  ui.Find("yesBtn")->GetComponent<platform::Button>()->onClick.AddListener([&] { ++yes; });
  ui.Click("yesBtn");
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(layer->activeSelf());
  // A point close to the screen's corner, away from the prompt's buttons.
  ui.ClickAt({5, 5});
  EXPECT_FALSE(layer->activeSelf()) << "a press outside closes it";
  layer->SetActive(true);
  ui.Frames(1);
  // The listener added above must be gone, or the next question asked with this prompt would also
  // run the old answer's action.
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
  // The key is still held in this frame, with the pop-up already hidden. Holding it on must not
  // close the panel beneath.
  ui.Frames(1);
  engine.input.SetKey(platform::KeyCode::Escape, false);
  ui.Frames(1);
  EXPECT_TRUE(ui.Active("aboutFullPanel"));
}

TEST_F(MenuTest, TheVersionLabelNamesTheBuild) {
  auto* label = ui.Find("version")->GetComponent<platform::Text>();
  // The label is compared with the version the application reports, so a new version needs no
  // change here.
  EXPECT_EQ(label->text, "Version: " + platform::Application::version());
}


// Quick switches, each within the closing time of the one before: after the
// last one, only what it asks for is ever shown.
struct QuickCase {
  // At least two clicks are needed, because the test looks at the one before the last.
  std::vector<std::string> clicks;
  std::string panel;    // the panel shown in the end; empty: home
  std::string content;  // its content element
};

// Takes over the started menu of MenuTest and adds the click sequence as a parameter.
class QuickSwitchTest : public MenuTest, public testing::WithParamInterface<QuickCase> {};

TEST_P(QuickSwitchTest, TheNewestSwitchDecidesWhatIsVisible) {
  const QuickCase& c = GetParam();
  const char* panels[] = {"plannerPanel", "setPanel", "calculatorPanel", "calculatorPanel2", "aboutPanel"};
  for (const std::string& click : c.clicks) {
    ui.Click(click);
    ui.Seconds(0.05);
  }
  // The click before the last tells where the last switch starts. After "homeBtn" it starts from
  // home, even if an earlier closing had not finished.
  bool fromHome = c.clicks[c.clicks.size() - 2] == "homeBtn";
  EXPECT_TRUE(!fromHome || !ui.Active("closingPanel")) << "a switch from home shows no cover";
  // Drops the three letters "Btn": "plannerBtn" becomes "planner" and then "plannerPanel". Each
  // sequence must therefore start with a panel's button.
  const std::string first = c.clicks[0].substr(0, c.clicks[0].size() - 3) + "Panel";
  for (int frame = 0; frame < 90; ++frame) {
    ui.Frames(1);
    // While the last switch closes, the first panel may still fade under its cover.
    const bool closing = !fromHome && frame < 14;
    // A panel may be visible if it is the final one, or the first one during the closing. One
    // clicked in between, such as setPanel in the second sequence, may not show in any frame.
    for (const char* panel : panels)
      ASSERT_TRUE(!ui.Active(panel) || panel == c.panel || (closing && panel == first)) << panel << " at frame " << frame;
    // During the closing the final panel, the cover and the title are still changing, so they are
    // checked from frame 14 on.
    if (closing) continue;
    ASSERT_TRUE(c.panel.empty() || ui.Active(c.panel)) << "frame " << frame;
    ASSERT_FALSE(ui.Active("closingPanel")) << "frame " << frame;
    // The title shows exactly when the sequence ends at home.
    ASSERT_EQ(ui.Active("title"), c.panel.empty());
  }
  EXPECT_TRUE(c.content.empty() || ui.Active(c.content));
  // The comparison with a std::string goes by text, not by pointer. For a sequence that ends at
  // home the content is empty, so all four must be hidden.
  for (const char* content : {"plannerFullPanel", "setFullPanel", "calculatorFullPanel", "aboutFullPanel"})
    EXPECT_TRUE(content == c.content || !ui.Active(content)) << content;
}

// The sequences end at home, go from panel to panel, and pass through home on the way to a panel;
// the last is the one that must show no cover.
INSTANTIATE_TEST_SUITE_P(
    Sequences, QuickSwitchTest,
    testing::Values(QuickCase{{"plannerBtn", "setBtn", "homeBtn"}, "", ""},
                    QuickCase{{"plannerBtn", "setBtn", "calculatorBtn"}, "calculatorPanel", "calculatorFullPanel"},
                    QuickCase{{"plannerBtn", "homeBtn", "aboutBtn"}, "aboutPanel", "aboutFullPanel"}));

// The middle of the screen as drawn now.
platform::Bitmap DrawnMiddle(platform::Engine& engine) {
  // Draws the canvases without running a frame, so taking a picture does not move the animation
  // on. The cut covers x 600 to 999 and y 300 to 499, so the screen must be at least 1000 x 500;
  // the fixture's is 1280 x 800.
  platform::Bitmap screen(engine.screen.width, engine.screen.height);
  platform::Canvas::RenderAll(screen);
  platform::Bitmap middle(400, 200);
  for (int y = 0; y < middle.height(); ++y)
    for (int x = 0; x < middle.width(); ++x) middle.at(x, y) = screen.at(600 + x, 300 + y);
  return middle;
}

TEST_F(MenuTest, TheOldContentFadesOutWhileThePanelCloses) {
  ui.Click("aboutBtn");
  ui.Seconds(1);
  platform::Bitmap before = DrawnMiddle(engine);
  ui.Click("setBtn");
  // Taken straight after the click with no time passed, so the fade has barely begun.
  platform::Bitmap start = DrawnMiddle(engine);
  ui.Seconds(0.12);
  platform::Bitmap halfway = DrawnMiddle(engine);
  auto* cover = ui.Find("closingPanel")->GetComponent<platform::Image>();
  // The bounds are wide because the exact opacity depends on the frame the wait ends on. They rule
  // out a cover that is still clear or already solid.
  EXPECT_GT(cover->color.a, 0.2f);
  EXPECT_LT(cover->color.a, 0.8f);
  // 0.32 seconds after the click the closing is over and the cover is gone.
  ui.Seconds(0.2);
  platform::Bitmap closed = DrawnMiddle(engine);
  EXPECT_NE(start, halfway) << "the closing animation shows something changing";
  EXPECT_NE(halfway, closed);
  int keptFromBefore = 0;
  for (std::size_t i = 0; i < before.pixels().size(); ++i) keptFromBefore += start.pixels()[i] == before.pixels()[i];
  // Of the 80000 pixels more than 72000 must be unchanged. A menu that hid the old content at once
  // would fail here, though the two checks above could still pass.
  EXPECT_GT(keptFromBefore, static_cast<int>(before.pixels().size() * 9 / 10)) << "the old content is still seen as the fade starts";
}

}  // namespace
}  // namespace shell
