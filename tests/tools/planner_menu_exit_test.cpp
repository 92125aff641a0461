// Leaving the planner: the world is saved first, a failed save keeps the
// planner open and says why, and the main menu loads behind the overlay.
#include <filesystem>
#include <fstream>

#include "platform/ui/slider.h"
#include "storage/data_folder.h"
#include "storage/world_folder.h"
#include "tools/planner_menu_fixture.h"

namespace tools::testing {
namespace {

class PlannerExitTest : public PlannerMenuTest {
 protected:
  PlannerExitTest() {
    engine->scenes.Register(0, "menu", [](platform::Scene&) { GameObject::Create("Main Menu"); });
  }
  // A file where the data folder should be: no world can be written.
  void BlockTheDataFolder() {
    std::filesystem::create_directories(storage::DataFolder().parent_path());
    std::ofstream(storage::DataFolder()) << "in the way";
  }
  void UnblockTheDataFolder() { std::filesystem::remove(storage::DataFolder()); }
  // The same for the folder of recovery copies: the world can be kept nowhere.
  void BlockTheRecoveryFolder() {
    std::filesystem::create_directories(storage::RecoveredFolder().parent_path());
    std::ofstream(storage::RecoveredFolder()) << "in the way";
  }
  static bool Shown(const platform::Ref<platform::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
  }
  using PlannerMenuTest::Shown;
  bool InMainMenu() const { return platform::SceneLookup::AnyActive(*engine, "Main Menu"); }
};

TEST_F(PlannerExitTest, AFailedSaveKeepsThePlannerOpenAndSaysWhy) {
  PlaceItem("Stone", {2, 2});
  BlockTheDataFolder();
  Click("menuBtn");
  Click("exitBtn");
  // Ten frames are more than the three in which a successful exit reaches the main menu, so a load
  // begun by mistake would show.
  Step(10);
  EXPECT_FALSE(InMainMenu());
  EXPECT_EQ(menu->loadOperation(), nullptr);
  EXPECT_TRUE(Shown(menu->menuPanel));
  EXPECT_FALSE(Shown(menu->loading));
  EXPECT_NE(menu->exitNotice->text.find("could not be saved"), std::string::npos);
  // The reason appears in two places, the notice in the menu and the save label of the world
  // keeper.
  EXPECT_NE(saveNotice->text.find("could not be saved"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(xml->worldFile()));

  UnblockTheDataFolder();
  // The same button works again once the cause is gone, and the save no longer stops the load.
  Click("exitBtn");
  EXPECT_TRUE(std::filesystem::exists(xml->worldFile()));
  Step(3);
  EXPECT_TRUE(InMainMenu());
}

TEST_F(PlannerExitTest, AfterAFailedSaveThePlannerCanBeLeftWithoutSavingBehindAConfirmation) {
  EXPECT_FALSE(Shown(menu->leaveBtn)) << "offered only once a save has failed";
  PlaceItem("Stone", {2, 2});
  BlockTheDataFolder();
  Click("menuBtn");
  Click("exitBtn");
  Step(2);
  ASSERT_TRUE(Shown(menu->leaveBtn));
  Click("leaveBtn");
  Step(2);
  EXPECT_FALSE(InMainMenu()) << "not before the confirmation";
  EXPECT_TRUE(Shown(menu->leaveConfirm));
  EXPECT_EQ(menu->exitNotice->text, PlannerMenu::kLeaveQuestion);
  Click("leaveNoBtn");
  Step(2);
  EXPECT_FALSE(InMainMenu());
  EXPECT_FALSE(Shown(menu->leaveConfirm));
  // The path is copied while the planner is open, because it is checked after the main menu has
  // taken over.
  const std::filesystem::path worldFile = xml->worldFile();
  Click("leaveBtn");
  Click("leaveYesBtn");
  Step(3);
  EXPECT_TRUE(InMainMenu());
  // The folder is still blocked here, so leaving did not depend on a save that worked.
  EXPECT_FALSE(std::filesystem::exists(worldFile));
}

// Closing the window is a quit the user may take back: when the world can
// be neither saved nor kept as a recovery copy, the window stays open on
// the same choice as a failed exit, and leaving then ends the run.
TEST_F(PlannerExitTest, ClosingWithNowhereToWriteKeepsTheWindowOpenWithTheChoiceToLeave) {
  PlaceItem("Stone", {2, 2});
  BlockTheDataFolder();
  BlockTheRecoveryFolder();
  engine->RequestQuit();
  EXPECT_FALSE(engine->ConfirmQuit());
  EXPECT_FALSE(engine->quitRequested()) << "the run goes on";
  EXPECT_TRUE(Shown(menu->menuPanel));
  EXPECT_EQ(menu->exitNotice->text.rfind(PlannerMenu::kCloseFailure, 0), 0u) << menu->exitNotice->text;
  EXPECT_NE(menu->exitNotice->text.find("could not be saved: not a directory."), std::string::npos);
  ASSERT_TRUE(Shown(menu->leaveBtn));
  Click("leaveBtn");
  Click("leaveYesBtn");
  EXPECT_TRUE(engine->quitRequested()) << "leaving ends the run, not the planner alone";
  EXPECT_TRUE(engine->ConfirmQuit());
  EXPECT_FALSE(engine->lostWork()) << "the user chose to leave";
  EXPECT_FALSE(InMainMenu());
}

TEST_F(PlannerExitTest, ClosingKeepsARecoveryCopyWhenOnlyTheWorldCannotBeSaved) {
  PlaceItem("Stone", {2, 2});
  BlockTheDataFolder();
  engine->RequestQuit();
  EXPECT_TRUE(engine->ConfirmQuit());
  EXPECT_FALSE(engine->lostWork());
  EXPECT_FALSE(xml->recoveryCopy().empty());
  EXPECT_TRUE(std::filesystem::exists(xml->recoveryCopy()));
}

// A run ended from outside cannot stay open: it ends, and says it lost work.
TEST_F(PlannerExitTest, ATerminationWithNowhereToWriteEndsTheRunAsLosingWork) {
  PlaceItem("Stone", {2, 2});
  BlockTheDataFolder();
  BlockTheRecoveryFolder();
  engine->RequestTermination();
  EXPECT_TRUE(engine->ConfirmQuit());
  EXPECT_TRUE(engine->lostWork());
  EXPECT_FALSE(Shown(menu->leaveBtn)) << "no choice is offered to a run that ends";
}

TEST_F(PlannerExitTest, ExitSavesHidesTheMenuAndLoadsTheMainMenu) {
  PlaceItem("Stone", {2, 2});
  Click("menuBtn");
  Click("exitBtn");
  EXPECT_TRUE(std::filesystem::exists(xml->worldFile()));
  EXPECT_GT(std::filesystem::file_size(xml->worldFile()), 0u);
  Step(3);
  EXPECT_TRUE(InMainMenu());
  EXPECT_EQ(GameObject::Find("Planner Menu"), nullptr);
}

TEST_F(PlannerExitTest, TheLoadingTextGrowsEveryTenthOfASecondAndTheBarShowsProgress) {
  // Exit is called directly because a click would run two frames and shift the frame counts below.
  menu->Exit();
  ASSERT_NE(menu->loadOperation(), nullptr);
  menu->loadOperation()->allowSceneActivation = false;  // hold the load to watch the overlay
  EXPECT_TRUE(Shown(menu->loading));
  EXPECT_FALSE(Shown(menu->menuPanel));
  auto shown = [this] { return menu->loadText->text; };
  EXPECT_EQ(shown(), "");
  EXPECT_FLOAT_EQ(menu->slider->value, 0);
  // Six frames of 1/60 s make each tenth of a second.
  Step(5);
  EXPECT_EQ(shown(), "");
  Step(1);
  EXPECT_EQ(shown(), "L");
  Step(6);
  EXPECT_EQ(shown(), "Lo");
  // 18 frames add three letters. The ten characters of "Loading..." need 60 frames in all: 5 + 1 +
  // 6 + 18 + 30.
  Step(18);
  EXPECT_EQ(shown(), "Loadi");
  Step(30);
  EXPECT_EQ(shown(), "Loading...");
  Step(6 + 1);  // the whole text stays a tenth, then a frame passes and it starts again
  EXPECT_EQ(shown(), "");
  // The bar is full although the scene is still held back, so a full bar does not mean that the
  // main menu is there.
  EXPECT_FLOAT_EQ(menu->slider->value, 1);
  EXPECT_FALSE(InMainMenu());
  menu->loadOperation()->allowSceneActivation = true;
  Step(2);
  EXPECT_TRUE(InMainMenu());
}

TEST_F(PlannerExitTest, TheLoadingOverlayCoversThePlannersInterface) {
  menu->Exit();
  menu->loadOperation()->allowSceneActivation = false;
  Step();
  std::vector<platform::RaycastResult> hits;
  platform::EventSystem::current()->RaycastAll(CentreOf("menuBtn"), hits);
  // The first hit is the topmost element, the one that a click there would reach. The list must
  // not be empty, as front() on an empty vector is undefined.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, menu->loading.get());
}

}  // namespace
}  // namespace tools::testing
