/*
 * Checks how the shell adapts its layout to desktop and phone, and how its link buttons react to a
 * click. The first two tests feed numbers to plain layout functions. The list tests build a small
 * scroll view, run one frame and read what GridChanger left in the grid, the fitter, the scroll
 * view and the rectangle. The link tests replace the URL opener and, in two of them, the analytics
 * service, so no real program is started and the order of effects can be seen. Platform and opener
 * are process-wide overrides and have to be put back after use.
 */
#include <gtest/gtest.h>
#include "support/ui_driver.h"
#include "scenes/scenes.h"
#include "platform/render/resources.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "platform/services/settings.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shell/analytics.h"
#include "shell/grid_changer.h"
#include "shell/layout_rules.h"
#include "shell/link_button.h"
#include "support/temp_home.h"

namespace shell {
namespace {

TEST(SidePanelWidth, ByScreenSizeOnTheDesktopAndFixedOnPhones) {
  struct Case {
    int width, height;
    bool phone;
    float expected;
  };
  // The first three cases stand on the limit: 1024 x 768 still gets 400, and one pixel more in
  // either direction gives 500. The last two show that a phone gets 450 whether its screen is
  // small or large.
  for (const Case& c : {Case{1024, 768, false, 400}, Case{1025, 768, false, 500}, Case{1024, 769, false, 500},
                        Case{800, 600, false, 400}, Case{1024, 768, true, 450}, Case{2400, 1080, true, 450}})
    EXPECT_EQ(SidePanelWidth(c.width, c.height, c.phone), c.expected) << c.width << " x " << c.height;
}

// The camera moves by the padding minus the right edge: 1 + (3 - 5) = -1. A phone takes off
// another 0.9, giving -1.9, or 0.6 with a notch, giving -1.6.
TEST(CameraXForPadding, PutsTheRightEdgeOnThePaddingWithTwoDecimals) {
  // The view is 8 units wide around x = 1: its right edge is at 5.
  EXPECT_FLOAT_EQ(CameraXForPadding(1, 5, 3, false, false), -1);
  EXPECT_FLOAT_EQ(CameraXForPadding(1, 5, 3, true, false), -1.9f) << "0.9 units left of it on phones";
  EXPECT_FLOAT_EQ(CameraXForPadding(1, 5, 3, true, true), -1.6f) << "0.6 units with a notch";
  for (float padding : {3.14159f, -2.71828f, 0.005f, 7.777f}) {
    // Rounding a value that already has two decimals changes nothing, so comparing x with its own
    // rounding proves the result was rounded. For a padding of 3.14159 the unrounded value is
    // 0.333 + 3.14159 - 4.111 - 0.6 = -1.23641, which becomes -1.24.
    const float x = CameraXForPadding(0.333f, 4.111f, padding, true, true);
    EXPECT_FLOAT_EQ(x, RoundToCents(x)) << padding;
  }
  // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 cents goes down to 12 and
  // 37.5 up to 38. A value such as 0.005 is not exact and would not test the rule.
  EXPECT_FLOAT_EQ(RoundToCents(0.125f), 0.12f) << "a half goes to the even digit";
  EXPECT_FLOAT_EQ(RoundToCents(0.375f), 0.38f);
}

class LayoutSceneTest : public ::testing::Test {
 protected:
  // A platform set by one test would otherwise still hold in the next, where the desktop is
  // expected.
  void TearDown() override { platform::Application::ResetPlatformForTesting(); }

  // A scroll view whose content carries a grid, a size fitter and the changer.
  void BuildList() {
    auto* view = platform::GameObject::Create("view");
    view->AddComponent<platform::RectTransform>();
    scroll = view->AddComponent<platform::ScrollRect>();
    auto* content = platform::GameObject::Create("content", &view->transform());
    rect = content->AddComponent<platform::RectTransform>();
    grid = content->AddComponent<platform::GridLayoutGroup>();
    fitter = content->AddComponent<platform::ContentSizeFitter>();
    content->AddComponent<GridChanger>();
    // GridChanger has done its work by the end of this frame, so a test that wants another
    // platform sets it before calling BuildList.
    engine.Frame(1.0 / 60);
  }

  testsupport::TempHome home;
  platform::Engine engine;
  platform::ScrollRect* scroll = nullptr;
  platform::RectTransform* rect = nullptr;
  platform::GridLayoutGroup* grid = nullptr;
  platform::ContentSizeFitter* fitter = nullptr;
};

TEST_F(LayoutSceneTest, OnTheDesktopAListWrapsAndScrollsDown) {
  BuildList();
  using Fit = platform::ContentSizeFitter::FitMode;
  EXPECT_EQ(grid->constraint, platform::GridLayoutGroup::Constraint::Flexible);
  EXPECT_EQ(grid->childAlignment, platform::TextAnchor::MiddleCenter);
  EXPECT_EQ(fitter->horizontalFit, Fit::Unconstrained);
  EXPECT_EQ(fitter->verticalFit, Fit::PreferredSize);
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_TRUE(scroll->vertical);
  EXPECT_EQ(rect->pivot, (platform::Vector2{0, 1}));
}

TEST_F(LayoutSceneTest, OnAPhoneAListIsOneRowScrollingSideways) {
  platform::Application::SetPlatformForTesting(platform::Platform::IOS);
  BuildList();
  using Fit = platform::ContentSizeFitter::FitMode;
  EXPECT_EQ(grid->constraint, platform::GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_EQ(grid->constraintCount, 1);
  EXPECT_EQ(grid->childAlignment, platform::TextAnchor::MiddleLeft);
  EXPECT_EQ(fitter->horizontalFit, Fit::PreferredSize);
  EXPECT_EQ(fitter->verticalFit, Fit::Unconstrained);
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  EXPECT_EQ(rect->pivot, (platform::Vector2{0, 0.5f}));
  // The row fills its view's height from the left edge, not half above it.
  EXPECT_EQ(rect->anchorMin, (platform::Vector2{0, 0}));
  EXPECT_EQ(rect->anchorMax, (platform::Vector2{0, 1}));
  EXPECT_EQ(rect->sizeDelta.y, 0);
}

// Keeps the events in the order they are sent; the length of the list also tells, at the moment a
// link is opened, how many were sent before it.
struct RecordedEvents : Analytics {
  std::vector<std::string> events;
  void Record(const std::string& event) override { events.push_back(event); }
};

TEST_F(LayoutSceneTest, LinksOpenTheirAddressFirstAndThenSendTheirEvent) {
  std::filesystem::create_directories(platform::Paths::ConfigFolder());
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before LinkButton can look for its addresses. No appStoreUrl is given, which the third click
  // relies on.
  std::ofstream(platform::Paths::ConfigFolder() / "settings.json")
      << R"({"steamUrl": "https://store.example.net/quorvel", "patreonUrl": "https://patreon.example.net/qt"})";
  auto events = std::make_shared<RecordedEvents>();
  engine.SetService<Analytics>(events);
  std::vector<std::string> opened;
  platform::Application::SetURLOpenerForTesting([&](const std::string& url) {
    // The event count is taken inside the opener to prove the order. If the event were sent before
    // the address was opened, the first entry would read "after 1 events" instead of "after 0
    // events".
    opened.push_back(url + " after " + std::to_string(events->events.size()) + " events");
    return true;
  });
  auto* object = platform::GameObject::Create("links");
  auto* links = object->AddComponent<LinkButton>();
  links->notice = platform::GameObject::Create("linkNotice")->AddComponent<platform::RectTransform>()
                      ->gameObject().AddComponent<platform::Text>();
  engine.Frame(1.0 / 60);
  links->SteamClick();
  links->PatreonClick();
  links->AppleClick();  // no address set
  // The opener holds references to this test's local variables, so it must be gone before they
  // are.
  platform::Application::SetURLOpenerForTesting(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.net/quorvel after 0 events",
                                              "https://patreon.example.net/qt after 1 events"}));
  // Two events for three clicks: the one without an address neither reaches the opener nor counts
  // as a click.
  EXPECT_EQ(events->events, (std::vector<std::string>{"Quorvel Click", "Patreon Click"}));
  EXPECT_TRUE(links->notice->gameObject().activeSelf()) << "a link without an address says so";
  EXPECT_EQ(links->notice->text, "This link's address is not set (\"appStoreUrl\" in settings.json).");
  // 130 frames of 1/60 second are about 2.17 seconds of engine time, within which the notice has
  // to hide itself.
  for (int i = 0; i < 130; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(links->notice->gameObject().activeSelf()) << "for a moment only";
}

TEST_F(LayoutSceneTest, ALinkNoProgramOpensSaysSoAndSendsNoEvent) {
  std::filesystem::create_directories(platform::Paths::ConfigFolder());
  std::ofstream(platform::Paths::ConfigFolder() / "settings.json") << R"({"steamUrl": "steam://run/1234567"})";
  auto events = std::make_shared<RecordedEvents>();
  engine.SetService<Analytics>(events);
  // Returning false reports that nothing could open the address. It stands for a system where no
  // program handles steam: links.
  platform::Application::SetURLOpenerForTesting([](const std::string&) { return false; });
  auto* links = platform::GameObject::Create("links")->AddComponent<LinkButton>();
  links->notice = platform::GameObject::Create("linkNotice")->AddComponent<platform::RectTransform>()
                      ->gameObject().AddComponent<platform::Text>();
  engine.Frame(1.0 / 60);
  links->SteamClick();
  platform::Application::SetURLOpenerForTesting(nullptr);
  EXPECT_TRUE(events->events.empty()) << "nothing opened, nothing counted";
  EXPECT_TRUE(links->notice->gameObject().activeSelf());
  EXPECT_EQ(links->notice->text, "Could not open steam://run/1234567: no program opens this kind of address");
}

TEST_F(LayoutSceneTest, TheCommunityLinksStartWithoutAnAddressAndSaySo) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(scenes::kMenuScene);
  testsupport::UiDriver ui{engine};
  ui.Frames(2);
  std::vector<std::string> opened;
  // This opener would report success, so an empty list afterwards means that opening was not even
  // tried. The test writes no settings.json, which leaves the link with its default, an unset
  // address.
  platform::Application::SetURLOpenerForTesting([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ui.Click("instagramBtn");
  platform::Application::SetURLOpenerForTesting(nullptr);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ui.Active("linkNoticeBox"));
  EXPECT_EQ(ui.Find("linkNotice")->GetComponent<platform::Text>()->text,
            "This link's address is not set (\"instagramUrl\" in settings.json).");
}

}  // namespace
}  // namespace shell
