// Renaming and duplicating a world from its entry in the world list, and
// bringing a deleted one back from "Deleted worlds", as a user does it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "platform/input/key_code.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "shell/deleted_worlds_panel.h"
#include "shell/history_panel.h"
#include "shell/menu.h"
#include "shell/planner_slot.h"
#include "shell/world_list.h"
#include "shell/world_name_dialog.h"
#include "platform/services/file_clock.h"
#include "storage/data_folder.h"
#include "storage/restore_points.h"
#include "storage/world_encoder.h"
#include "storage/world_folder.h"
#include "storage/world_history.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/wait_for.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using platform::KeyCode;

// The number of blocks marks where a file came from: CASTLE has 3, TOWER 4 and the restore point
// 2. Tests compare whole files with the result of a new call, so encoding the same world twice has
// to give the same bytes.
std::vector<std::uint8_t> WorldBytes(int soilBlocks) {
  storage::WorldData world;
  world.tempImg = platform::EncodeImage(platform::Bitmap(4, 3, {0, 0, 200, 255}), platform::ImageFormat::Png);
  for (int x = 0; x < soilBlocks; ++x)
    world.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, static_cast<float>(x), 0, 0});
  return storage::EncodeWorld(world);
}

// Starts each test with two worlds, one restore point of CASTLE and the list already open. The
// temporary home comes before the engine, so it outlives it.
class WorldNamesTest : public ::testing::Test {
 protected:
  // The files are written before the scene is loaded so that the list finds them. TOWER is set
  // back an hour to fix the order as CASTLE, TOWER, and the restore point is named for a minute
  // ago, since its file name is what ties it to a world and a time.
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    fs::create_directories(storage::RestorePointFolder());
    ASSERT_TRUE(platform::WriteFileAtomic(storage::WorldFilePath("CASTLE"), WorldBytes(3)));
    ASSERT_TRUE(platform::WriteFileAtomic(storage::WorldFilePath("TOWER"), WorldBytes(4)));
    fs::last_write_time(storage::WorldFilePath("TOWER"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    point = storage::RestorePointFolder() / storage::RestorePointName("CASTLE", platform::LocalTime(std::time(nullptr) - 60));
    ASSERT_TRUE(platform::WriteFileAtomic(point, WorldBytes(2)));
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    ui.Frames(2);
    menu = ui.Find(Menu::kObjectName)->GetComponent<Menu>();
    dialog = ui.Find(WorldNameDialog::kObjectName)->GetComponent<WorldNameDialog>();
    ui.Click("plannerBtn");
    ui.Seconds(0.6);
  }
  // Clicks the part of the entry of `world`.
  void ClickOn(const std::string& world, const char* part) {
    // The buttons have the same names in each entry, so the search starts from the world's own
    // entry. The click goes to the button's place on the screen, so it also has to be visible and
    // within reach there.
    platform::Transform* element = ui.Find(world)->transform().Find("slot")->Find(part);
    ASSERT_NE(element, nullptr) << part;
    ui.ClickAt(element->gameObject().GetComponent<platform::RectTransform>()->ScreenRect().center());
  }
  void Press(KeyCode key) {
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }
  // Return submits the dialog, so this either closes it or leaves it open with an error.
  void Type(const std::string& name) {
    ui.Find("worldNameInput")->GetComponent<platform::InputField>()->set_text(name);
    Press(KeyCode::Return);
  }
  bool Shown(const char* layer) { return ui.Active(layer); }
  // Gives an empty string while the error line is hidden, so that text left from an earlier
  // refusal is not taken for a new one.
  std::string Error() { return Shown("worldNameError") ? dialog->errorText->text : ""; }
  std::string Caption(const char* button) {
    return ui.Find(button)->GetComponentInChildren<platform::Text>()->text;
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  Menu* menu = nullptr;
  WorldNameDialog* dialog = nullptr;
  fs::path point;
};

TEST_F(WorldNamesTest, ARenameFollowsTheNameRulesOfANewWorldAndTakesTheRestorePointsAlong) {
  ClickOn("CASTLE", "renameBtn");
  ASSERT_TRUE(Shown("worldNamePrompt"));
  EXPECT_EQ(dialog->heading->text, "Rename CASTLE");
  EXPECT_EQ(Caption("worldNameOkBtn"), "Rename");
  EXPECT_EQ(dialog->input->text(), "CASTLE");
  // Names are trimmed and put in capitals first, so "castle" is the world's own name and is
  // refused as taken like any other. Each refusal leaves the dialog open, which lets the next name
  // be typed into it.
  const std::pair<const char*, const char*> refused[] = {
      {"castle", "CASTLE exists"},
      {" tower ", "TOWER exists"},
      {"   ", "Please type a name for the world."},
      {"a/b", "A world name cannot contain \"/\" or \"\\\"."},
  };
  for (auto [typed, message] : refused) {
    Type(typed);
    EXPECT_TRUE(Shown("worldNamePrompt")) << typed;
    EXPECT_EQ(Error(), message) << typed;
    EXPECT_TRUE(storage::WorldExists("CASTLE"));
  }
  Type("my keep");
  EXPECT_FALSE(Shown("worldNamePrompt"));
  // The renamed world keeps its place ahead of TOWER. Its file has the same bytes as before, and
  // the restore points are found by world name, so they have to be renamed along with it.
  EXPECT_EQ(menu->worldList->worlds(), (std::vector<std::string>{"MY KEEP", "TOWER"}));
  EXPECT_FALSE(storage::WorldExists("CASTLE"));
  EXPECT_EQ(platform::ReadFile(storage::WorldFilePath("MY KEEP")), WorldBytes(3));
  EXPECT_TRUE(storage::RestorePointsOf("CASTLE").empty());
  EXPECT_EQ(storage::RestorePointsOf("MY KEEP").size(), 1u);
  EXPECT_TRUE(testsupport::FramesUntil(engine, [&] {
    auto* entry = ui.Find("MY KEEP");
    auto* slot = entry ? entry->GetComponentInChildren<PlannerSlot>() : nullptr;
    return slot && slot->sprite;
  })) << "the entry shows the world's own thumbnail";
}

TEST_F(WorldNamesTest, ADuplicateStartsFromAFreeCopyNameAndEscapeMakesNothing) {
  ClickOn("CASTLE", "duplicateBtn");
  EXPECT_EQ(dialog->heading->text, "Duplicate CASTLE");
  EXPECT_EQ(Caption("worldNameOkBtn"), "Duplicate");
  EXPECT_EQ(dialog->input->text(), "CASTLE COPY");
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("worldNamePrompt"));
  EXPECT_FALSE(storage::WorldExists("CASTLE COPY"));

  ClickOn("CASTLE", "duplicateBtn");
  // Return accepts the suggested name as it stands. The copy is the newest file, so it is listed
  // ahead of its original.
  Press(KeyCode::Return);
  EXPECT_FALSE(Shown("worldNamePrompt"));
  EXPECT_EQ(menu->worldList->worlds(), (std::vector<std::string>{"CASTLE COPY", "CASTLE", "TOWER"}));
  EXPECT_EQ(platform::ReadFile(storage::WorldFilePath("CASTLE COPY")), WorldBytes(3));
  EXPECT_EQ(storage::RestorePointsOf("CASTLE").size(), 1u) << "the history stays with the original";
  ClickOn("CASTLE", "duplicateBtn");
  // CASTLE COPY is taken by now, so the suggestion gets a number.
  EXPECT_EQ(dialog->input->text(), "CASTLE COPY1");
}

TEST_F(WorldNamesTest, ADeletedWorldIsListedAndComesBackFromItsRestorePoint) {
  ClickOn("CASTLE", "deletebtn");
  ui.Click("yesBtn");
  ASSERT_FALSE(storage::WorldExists("CASTLE"));
  ui.Click("deletedWorldsBtn");
  ASSERT_TRUE(Shown("deletedLayer"));
  auto* deleted = ui.Find(DeletedWorldsPanel::kObjectName)->GetComponent<DeletedWorldsPanel>();
  EXPECT_EQ(deleted->worlds(), std::vector<std::string>{"CASTLE"});
  EXPECT_EQ(ui.Find("deletedPoints")->GetComponent<platform::Text>()->text, "1 restore point");

  ui.Click("deletedHistoryBtn");
  auto* history = ui.Find(HistoryPanel::kObjectName)->GetComponent<HistoryPanel>();
  ASSERT_TRUE(Shown("historyLayer"));
  EXPECT_EQ(history->world(), "CASTLE");
  // The button may not exist yet or may not accept clicks at first, so frames run until it does; a
  // click before that would have no effect.
  ASSERT_TRUE(testsupport::FramesUntil(engine, [&] { return ui.Find("restoreBtn") &&
                                                           ui.Find("restoreBtn")->GetComponent<platform::Button>()->interactable(); }));
  ui.Click("restoreBtn");
  // The label depends on the current time as well as on the point's own, so the expected text is
  // worked out from the file name instead of being written down.
  EXPECT_EQ(history->confirmText->text, "Bring CASTLE back as it was " +
                                            storage::RestorePointLabel(*storage::TimeOfRestorePoint(point.filename().string()),
                                                                       platform::LocalTime(std::time(nullptr))) +
                                            "?");
  ui.Click("restoreYesBtn");
  // Two blocks show that the world came from the restore point and not from the deleted file,
  // which had three.
  EXPECT_EQ(platform::ReadFile(storage::WorldFilePath("CASTLE")), WorldBytes(2));
  EXPECT_EQ(menu->worldList->worlds(), (std::vector<std::string>{"CASTLE", "TOWER"})) << "its entry is back";
  ui.Click("historyCloseBtn");
  EXPECT_TRUE(Shown("deletedLayer"));
  // CASTLE exists again, so it no longer counts as deleted, and closing the history leads back to
  // an empty list.
  EXPECT_TRUE(deleted->worlds().empty()) << "the list is read again when the history closes";
  EXPECT_TRUE(Shown("deletedEmptyText"));
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("deletedLayer"));
}

}  // namespace
}  // namespace shell
