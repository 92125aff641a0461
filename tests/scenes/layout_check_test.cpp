// Every screen and panel of the app, laid out at the window sizes people use
// on phones (landscape, with and without a notch on one side) and on
// desktops, passes the layout check: every control inside the window and
// the safe area, no two controls on top of each other, every label's text
// inside its box. A failure names the screen, the size and the elements.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/safe_area.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "outfit/wearables_start.h"
#include "platform/runs/scene_lookup.h"
#include "shell/menu.h"
#include "shell/panel_handler.h"
#include "shell/remote_config.h"
#include "shell/version_checker.h"
#include "storage/data_folder.h"
#include "storage/world_encoder.h"
#include "storage/world_folder.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "tools/block_menu.h"
#include "tools/planner_menu.h"

namespace scenes {
namespace {

using platform::Platform;

// One window the suite is run at. The platform decides more than the name: a phone gets the least
// control size in Check and skips the key bindings panel, and a desktop does the reverse.
struct Size {
  int width, height;
  Platform platform;
  bool notch;
};

// Serves both the failure messages and, through the suite's name generator, the test names, which
// must differ from each other. Android and iOS both read "phone", so two sizes that differ only in
// that would clash.
std::string NameOf(const Size& size) {
  std::string name = size.platform == Platform::Desktop ? "desktop " : "phone ";
  name += std::to_string(size.width) + " x " + std::to_string(size.height);
  return size.notch ? name + " with a notch on the left" : name;
}

// A notch as deep as a phone's status bar, on the left of a landscape screen.
platform::SafeAreaInsets InsetsOf(const Size& size) {
  platform::SafeAreaInsets insets;
  // Whole-number division: a height of 480 gives an inset of 48, and 1080 gives 108.
  if (size.notch) insets.left = size.height / 10;
  return insets;
}

// The least size of a button on a phone, in units of the 800 x 480 screen
// the phone interface is laid out for.
constexpr float kFingerUnits = 40;

class LayoutCheckTest : public testing::TestWithParam<Size> {
 protected:
  // Platform, insets and window size are set before any scene is loaded, so that a scene finds
  // them in place when it starts. The two worlds give the world list a short name and a long one
  // to fit.
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    platform::Application::SetPlatformForTesting(GetParam().platform);
    platform::SafeArea::SetInsetsForTesting(InsetsOf(GetParam()));
    engine.screen = {GetParam().width, GetParam().height};
    RegisterScenes(engine.scenes);
    WriteWorld("CASTLE");
    WriteWorld("A WORLD WITH A RATHER LONG NAME");
  }
  // The overrides are static and would otherwise carry over into the next test of the same
  // process.
  void TearDown() override {
    platform::SafeArea::ResetForTesting();
    platform::Application::ResetPlatformForTesting();
  }

  static void WriteWorld(const std::string& name) {
    std::filesystem::create_directories(storage::DataFolder());
    // A failure here only leaves this function, but gtest skips the test's body after a fatal
    // failure during SetUp.
    ASSERT_TRUE(platform::WriteFileAtomic(storage::WorldFilePath(name), storage::EncodeWorld(storage::WorldData{})));
  }

  // Starts a scene afresh. The two frames let it run before a test clicks or looks anything up in
  // it.
  void Open(int scene) {
    engine.scenes.LoadSceneNow(scene);
    ui.Frames(2);
  }

  // Looks the object up by name and takes a C from it by way of GetComponentInChildren, so the
  // component need not sit on the named object itself. The function returns a reference, so it
  // cannot use ASSERT, which needs a void return.
  template <class C>
  C& Component(const std::string& object) {
    platform::GameObject* found = ui.Find(object);
    EXPECT_NE(found, nullptr) << "no active " << object;
    C* component = found ? found->GetComponentInChildren<C>() : nullptr;
    EXPECT_NE(component, nullptr) << object;
    return *component;
  }

  // Lays the screen out as drawn and reports each fault with the screen and size.
  void Check(const std::string& screen) {
    // Callers switch panels or change a text just before this, so one more frame runs to bring the
    // layout up to date.
    ui.Frames(1);
    platform::LayoutCheck check;
    check.window = {0, 0, float(engine.screen.width), float(engine.screen.height)};
    check.safeArea = platform::SafeArea::Get();
    check.isModal = IsModal;
    // Scales the 40 units from the 480-high layout to the real height: 40 pixels at 480, 60 at
    // 720, 90 at 1080. A desktop keeps the check's own default.
    if (GetParam().platform != Platform::Desktop) check.smallestControl = kFingerUnits * float(engine.screen.height) / 480;
    // Each fault is a failure of its own that does not stop the test, so one run lists the faults
    // of the later screens too.
    for (const std::string& fault : check.Run())
      ADD_FAILURE() << screen << " at " << NameOf(GetParam()) << ": " << fault;
  }

  // Tells the layout check which objects lie over the rest of the screen. The match is on the
  // exact name, so a new covering dialog counts as modal only once its name is in this list.
  static bool IsModal(const platform::GameObject& object) {
    static const char* const kCovers[] = {"namePrompt", "promptLayer", "historyLayer", "restorePromptLayer",
                                          "clearPrompt", "creditsLayer", "genderChoice", "removePrompt", "loading",
                                          "worldNamePrompt", "deletedLayer"};
    for (const char* cover : kCovers)
      if (object.name() == cover) return true;
    return false;
  }

  // Members are built in this order and destroyed in reverse: the home outlasts the engine, and
  // the engine outlasts the driver that refers to it.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

// Walks through one loaded menu without reloading it, so each step starts from what the one before
// left open, and the order of the steps matters.
TEST_P(LayoutCheckTest, MenuScreens) {
  Open(kMenuScene);
  Check("the menu");
  auto& versions = Component<shell::VersionChecker>(shell::Menu::kObjectName);
  // The notice is switched on and filled by hand, so no newer version has to be found first. It is
  // switched off again below so that it does not lie over the panels checked next.
  versions.updatePanel->SetActive(true);
  versions.updateText->text = shell::UpdateNoticeText("12.10.3");
  Check("the menu with a newer version");
  versions.updatePanel->SetActive(false);
  auto& panels = Component<shell::PanelHandler>(shell::Menu::kObjectName);
  const std::pair<const char*, void (shell::PanelHandler::*)()> kPanels[] = {
      {"the world list", &shell::PanelHandler::PlannerClick},
      {"the outfit designer's panel", &shell::PanelHandler::SetClick},
      {"the fish calculator", &shell::PanelHandler::CalculatorClick},
      {"the mining calculator", &shell::PanelHandler::CalculatorClick2},
      {"the about panel", &shell::PanelHandler::AboutClick},
  };
  for (const auto& [screen, open] : kPanels) {
    (panels.*open)();
    // Gives the panel a full second to settle; one still moving would be judged at a passing
    // position.
    ui.Seconds(1);
    Check(screen);
  }
  // The about panel is the last entry of kPanels, so it is the one open when these buttons are
  // clicked.
  ui.Click("steamBtn");
  Check("the about panel saying a link has no address");
  ui.Click("creditsBtn");
  ASSERT_TRUE(ui.Active("creditsPopup"));
  Check("the credits");
}

TEST_P(LayoutCheckTest, MenuDialogs) {
  const struct {
    const char* screen;
    const char* button;
    const char* shown;
  } kDialogs[] = {
      {"the new world's name", "newWorldBtn", "nameBox"},
      {"the delete confirmation", "deletebtn", "prompt"},
      {"a world's history", "historyBtn", "historyPanel"},
      {"a world's new name", "renameBtn", "worldNameBox"},
      {"a world's copy", "duplicateBtn", "worldNameBox"},
      {"the deleted worlds", "deletedWorldsBtn", "deletedPanel"},
  };
  // The menu is loaded anew for each dialog, so that none is checked with the one before still
  // open. Each is reached through the world list, which PlannerClick opens.
  for (const auto& dialog : kDialogs) {
    Open(kMenuScene);
    Component<shell::PanelHandler>(shell::Menu::kObjectName).PlannerClick();
    ui.Seconds(1);
    ui.Click(dialog.button);
    ui.Frames(2);
    // Without this, a button that opened nothing would let the bare world list pass under the
    // dialog's name.
    ASSERT_TRUE(ui.Active(dialog.shown)) << dialog.screen << " at " << NameOf(GetParam());
    Check(dialog.screen);
  }
}

TEST_P(LayoutCheckTest, PlannerScreens) {
  Open(kPlannerScene);
  Check("the planner");
  const std::pair<const char*, void (tools::PlannerMenu::*)()> kPanels[] = {
      {"the planner's menu", &tools::PlannerMenu::Menu},
      {"the statistics", &tools::PlannerMenu::Stats},
      {"the help", &tools::PlannerMenu::Help},
      {"the key bindings", &tools::PlannerMenu::Settings},
  };
  for (const auto& [screen, open] : kPanels) {
    // A phone has no keys to bind: its menu offers no key bindings.
    if (open == &tools::PlannerMenu::Settings && GetParam().platform != Platform::Desktop) continue;
    // Each panel opens over an untouched planner. The menu component is looked up after the load,
    // since it belongs to the scene just loaded.
    Open(kPlannerScene);
    (Component<tools::PlannerMenu>("Planner Menu").*open)();
    ui.Frames(2);
    Check(screen);
  }
  Open(kPlannerScene);
  ui.Click("brushBtn");
  ASSERT_TRUE(ui.Active("brushSettings"));
  Check("the brush");
  Open(kPlannerScene);
  ui.Click("layersBtn");
  ASSERT_TRUE(ui.Active("layersPanel"));
  Check("the layers");
  // Categories 0 to 6, each in a fresh scene. The palette is found by its BlockMenu component and
  // not by an object's name.
  for (int category = 0; category < 7; ++category) {
    Open(kPlannerScene);
    platform::SceneLookup::FindFirst(engine, [](platform::GameObject& o) {
      return o.GetComponent<tools::BlockMenu>() != nullptr;
    })->GetComponent<tools::BlockMenu>()->CategoryClick(category);
    ui.Seconds(1);
    Check("the palette's category " + std::to_string(category));
  }
}

TEST_P(LayoutCheckTest, OutfitScreens) {
  Open(kSetScene);
  Check("the outfit designer's gender choice");
  // The choice is up when the scene opens and is one of the names in IsModal, so it has to be
  // answered before the designer itself can be checked.
  Component<outfit::WearablesStart>("genderChoice").maleclick();
  ui.Frames(2);
  Check("the outfit designer");
}

// Ten phone and four desktop windows, each run through the four tests above, make 56 tests. 800 x
// 480 is the size the phone units are based on; the wider phones stretch the layout sideways.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutCheckTest,
    testing::Values(Size{800, 480, Platform::Android, false}, Size{800, 480, Platform::Android, true},
                    Size{1280, 720, Platform::Android, false}, Size{1280, 720, Platform::Android, true},
                    Size{1600, 720, Platform::Android, false}, Size{1600, 720, Platform::Android, true},
                    Size{1920, 1080, Platform::Android, false}, Size{1920, 1080, Platform::Android, true},
                    Size{2400, 1080, Platform::Android, false}, Size{2400, 1080, Platform::IOS, true},
                    Size{1024, 768, Platform::Desktop, false}, Size{1280, 800, Platform::Desktop, false},
                    Size{1920, 1080, Platform::Desktop, false}, Size{3840, 2160, Platform::Desktop, false}),
    [](const testing::TestParamInfo<Size>& info) {
      // gtest accepts only letters, digits and underscores here, so "phone 800 x 480" becomes
      // "phone_800_x_480". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name = NameOf(info.param);
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace scenes
