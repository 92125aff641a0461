// A world's history on the menu screen: the history button of a world's
// entry lists its restore points, damaged ones cannot be used, "Restore"
// asks first and keeps the replaced state, "Open as copy" opens the copy.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/engine.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "shell/history_panel.h"
#include "platform/services/file_clock.h"
#include "storage/data_folder.h"
#include "storage/restore_points.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_manager.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// The tests tell saved states apart by what is passed in here: the item count, read back by
// ItemsIn, and the single thumbnail color, which makes one pixel enough to recognize a picture.
// The current CASTLE gets 7 items, the usable restore point 2.
storage::WorldData WorldOf(int soilBlocks, platform::Rgba8 thumbnail) {
  storage::WorldData world;
  world.tempImg = platform::EncodeImage(platform::Bitmap(4, 3, thumbnail), platform::ImageFormat::Png);
  for (int x = 0; x < soilBlocks; ++x)
    world.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, static_cast<float>(x), 0, 0});
  return world;
}

// Gives -1 both for a file that cannot be read and for one that does not decode, so a comparison
// with an expected count fails with a plain number instead of dereferencing an empty result.
int ItemsIn(const fs::path& file) {
  auto bytes = platform::ReadFile(file);
  auto world = bytes ? storage::DecodeWorld(*bytes) : storage::Result<storage::StoredWorld>::Failure("unreadable");
  return world ? static_cast<int>(std::get<storage::WorldData>(world.value()).list.size()) : -1;
}

// SetUp prepares the files on disk, and each test then calls OpenHistory. Row, StateOf and
// ButtonOf go through the history pointer, which is null until OpenHistory has set it.
class HistoryPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    fs::create_directories(storage::RestorePointFolder());
    ASSERT_TRUE(platform::WriteFileAtomic(storage::WorldFilePath("CASTLE"),
                                          storage::EncodeWorld(WorldOf(7, {0, 0, 200, 255}))));
    std::time_t now = std::time(nullptr);
    // The ages fix the row order. One minute old is newer than one hour, so with the newest first
    // the healthy point is row 0 and the damaged one row 1.
    healthy = storage::RestorePointFolder() / storage::RestorePointName("CASTLE", platform::LocalTime(now - 60));
    damaged = storage::RestorePointFolder() / storage::RestorePointName("CASTLE", platform::LocalTime(now - 3600));
    ASSERT_TRUE(platform::WriteFileAtomic(healthy, storage::EncodeWorld(WorldOf(2, {10, 200, 30, 255}))));
    ASSERT_TRUE(platform::WriteTextFileAtomic(damaged, "not a world"));
  }
  void OpenHistory() {
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    ui.Frames(2);
    ui.Click("plannerBtn");
    ui.Seconds(0.6);
    ui.Click("historyBtn");
    history = ui.Find(HistoryPanel::kObjectName)->GetComponent<HistoryPanel>();
  }
  // The rows are read on a thread of their own.
  void WaitUntilRead() {
    // The deadline keeps a reading that does not finish from hanging the run: the loop ends after
    // 10 seconds and the checks that follow fail on the text. The search for "pointState" comes
    // first in the condition because StateOf needs existing rows.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && ui.Find("pointState") &&
           (StateOf(0) == "Checking..." || StateOf(1) == "Checking...")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ui.Frames(1);
    }
  }
  platform::Transform* Row(int index) { return history->list->GetChild(index); }
  std::string StateOf(int index) {
    return Row(index)->Find("pointState")->gameObject().GetComponent<platform::Text>()->text;
  }
  platform::Button* ButtonOf(int index, const char* name) {
    return Row(index)->Find(name)->gameObject().GetComponent<platform::Button>();
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  HistoryPanel* history = nullptr;
  fs::path healthy;
  fs::path damaged;
};

TEST_F(HistoryPanelTest, TheHistoryButtonListsTheRestorePointsNewestFirstWithTheirPictures) {
  OpenHistory();
  ASSERT_TRUE(ui.Active("historyLayer"));
  // Checked before waiting: the rows are there while their files are still being read, and
  // StateOf(1) needs a second row.
  ASSERT_EQ(history->rowCount(), 2u);
  WaitUntilRead();
  EXPECT_EQ(StateOf(0), "2 items");
  EXPECT_FALSE(history->damaged(0));
  auto* picture = Row(0)->Find("pointPicture")->gameObject().GetComponent<platform::Image>();
  ASSERT_TRUE(picture->sprite);
  // This is the color SetUp gave the healthy restore point. The current world's picture is {0, 0,
  // 200, 255}, so a row showing that one instead would fail here.
  EXPECT_EQ(picture->sprite->texture->image().at(0, 0), (platform::Rgba8{10, 200, 30, 255}));
  auto* time = Row(0)->Find("pointTime")->gameObject().GetComponent<platform::Text>();
  // The point is 60 seconds old, so in the first minute after midnight it belongs to yesterday.
  EXPECT_TRUE(time->text.starts_with("Today ") || time->text.starts_with("Yesterday ")) << time->text;
  ui.Click("historyCloseBtn");
  EXPECT_FALSE(ui.Active("historyLayer"));
}

TEST_F(HistoryPanelTest, ADamagedRestorePointIsListedButCannotBeUsedAndStays) {
  OpenHistory();
  WaitUntilRead();
  EXPECT_TRUE(history->damaged(1));
  EXPECT_NE(StateOf(1).find("Damaged"), std::string::npos);
  EXPECT_FALSE(ButtonOf(1, "openCopyBtn")->interactable());
  EXPECT_FALSE(ButtonOf(1, "restoreBtn")->interactable());
  // Called directly, past the disabled buttons, because the panel has to refuse a damaged point by
  // itself too.
  history->OpenAsCopy(1);
  history->AskRestore(1);
  EXPECT_FALSE(ui.Active("restorePromptLayer"));
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), scenes::kMenuScene);
  EXPECT_TRUE(fs::exists(damaged));
  EXPECT_EQ(ItemsIn(storage::WorldFilePath("CASTLE")), 7);
}

TEST_F(HistoryPanelTest, RestoreAsksFirstThenKeepsTheReplacedStateAsARestorePoint) {
  OpenHistory();
  WaitUntilRead();
  ui.Click("restoreBtn");
  ASSERT_TRUE(ui.Active("restorePromptLayer"));
  ui.Click("restoreNoBtn");
  EXPECT_EQ(ItemsIn(storage::WorldFilePath("CASTLE")), 7) << "nothing happens without a yes";
  ui.Click("restoreBtn");
  ui.Click("restoreYesBtn");
  EXPECT_FALSE(ui.Active("restorePromptLayer"));
  EXPECT_EQ(ItemsIn(storage::WorldFilePath("CASTLE")), 2);
  auto points = storage::RestorePointsOf("CASTLE");
  // The two points from SetUp plus the replaced state, which the restore saved before the count in
  // CASTLE went from 7 to 2.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(ItemsIn(points[0].file), 7) << "the replaced state is the newest restore point";
  // The open panel has to list the new point without being closed and opened again.
  EXPECT_EQ(history->rowCount(), 3u);
  auto* status = ui.Find("historyStatus")->GetComponent<platform::Text>();
  EXPECT_NE(status->text.find("CASTLE was restored"), std::string::npos) << status->text;
}

TEST_F(HistoryPanelTest, OpenAsCopyOpensTheNewWorldInThePlanner) {
  OpenHistory();
  WaitUntilRead();
  ui.Click("openCopyBtn");
  ui.Seconds(1);
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), scenes::kPlannerScene);
  // The copy's full name is made while the test runs, so it is read from the world manager and
  // just its beginning is compared.
  std::string copy = storage::WorldManager::Find()->world;
  EXPECT_TRUE(copy.starts_with("CASTLE ")) << copy;
  EXPECT_EQ(ItemsIn(storage::WorldFilePath(copy)), 2);
  EXPECT_EQ(ItemsIn(storage::WorldFilePath("CASTLE")), 7);
}

}  // namespace
}  // namespace shell
