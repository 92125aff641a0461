/*
 * Checks how the planner loads a world file, saves it by itself or on request, and keeps restore
 * points, by running a small planner scene against a temporary home folder. A test usually writes
 * a world file, builds a PlannerRun, lets one frame pass so that the world is read, places items,
 * and then advances frames or calls SaveBlocks before decoding what is on disk. Simulated time
 * drives both the automatic saves, the first after 15 seconds and then one a minute, and the times
 * in restore point names. Tests that need missing permissions or a full disk do their work in a
 * child process and hand back a single pass or fail.
 */
#include "placement/xml_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "placement/block_system.h"
#include "placement/items.h"
#include "placement/placed_item.h"
#include "platform/services/atomic_file.h"
#include "platform/services/backend.h"
#include "platform/ui/button.h"
#include "platform/services/file_clock.h"
#include "platform/services/file_lock.h"
#include "platform/render/image_file.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/text.h"
#include "storage/data_folder.h"
#include "storage/restore_points.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_manager.h"
#include "storage/world_folder.h"
#include "storage/world_history.h"
#include "support/child_process.h"
#include "support/small_disk.h"
#include "support/shown_frames.h"
#include "support/temp_home.h"
#include "support/wait_for.h"
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace placement {
namespace {

namespace fs = std::filesystem;
using storage::ItemType;

// One run of the planner scene, reduced to what the world keeper touches.
struct PlannerRun {
  // Builds the objects but reads no world yet: that happens in the first frame. Whatever the
  // manager needs at loading, such as the banner or another clock, has to be set between
  // construction and the first Frames call.
  explicit PlannerRun(const std::string& worldName, bool ownClock = true) {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    auto* carrier = platform::GameObject::Create(storage::WorldManager::kObjectName);
    carrier->AddComponent<storage::WorldManager>()->world = worldName;
    root = platform::GameObject::Create(kPlacementRootName);
    auto* notice = platform::GameObject::Create("autoSave")->AddComponent<platform::Text>();
    xml = platform::GameObject::Create(kSaveManagerName)->AddComponent<XMLManager>();
    xml->placement = root;
    xml->autoSave = notice;
    // Whole seconds only: a save 15 seconds into the run is stamped 14:05:09 plus 15, so 140524.
    // The lambda holds `this`, so a PlannerRun must stay where it was built. Without ownClock the
    // manager keeps its own clock.
    if (ownClock) xml->clock = [this] { return now + static_cast<std::time_t>(engine.time.unscaledTime); };
  }
  // The banner and its button, as the planner scene gives them.
  void AddBanner() {
    xml->banner = platform::GameObject::Create("worldBanner");
    xml->bannerText = platform::GameObject::Create("bannerText", &xml->banner->transform())->AddComponent<platform::Text>();
    xml->saveAsNewBtn = platform::GameObject::Create("saveAsNewBtn", &xml->banner->transform())->AddComponent<platform::Button>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  // Rounds to the nearest frame at 60 a second: 14.9 gives 894 frames and 15.1 gives 906. Tests
  // add a tenth of a second so that the save due at 15 has surely run.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Puts the item straight under the root with order 3, without a click, so no tool or history
  // takes part.
  platform::GameObject* Place(const std::string& name, ItemType type, platform::Vector3 at) {
    auto record = std::make_shared<Items>(Items{name, FindItemSprite(name, type), type, 3});
    return CreatePlacedItem(root->transform(), record, record->sprite, at);
  }
  std::string notice() const { return xml->autoSave->text; }

  // Declared first, so it is there before the constructor body creates game objects.
  platform::Engine engine;
  platform::GameObject* root = nullptr;
  XMLManager* xml = nullptr;
  std::time_t now = 1709474709;  // 2024-03-03 14:05:09 UTC
};

// Reads a file back in the current form. A file in the converted form, a BlockList, makes std::get
// throw, which fails the test.
storage::WorldData Decoded(const fs::path& file) {
  auto bytes = platform::ReadFile(file);
  EXPECT_TRUE(bytes.has_value()) << file;
  auto world = storage::DecodeWorld(*bytes);
  EXPECT_TRUE(world.ok()) << world.error();
  return std::get<storage::WorldData>(world.value());
}

// Creates missing parent folders first. The ASSERT leaves only this helper when it fails; the
// calling test goes on.
void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(platform::WriteFileAtomic(file, bytes));
}

// A file where the data folder should be: no world file can be written.
void BlockTheDataFolder() { Write(storage::DataFolder(), {1}); }

class XmlManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Restore points are named by local time, so the zone is pinned to make the expected names
    // hold on any machine. tzset makes the C library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // GoogleTest builds a new fixture for each test, so no test sees another's worlds or restore
  // points.
  testsupport::TempHome home;
  fs::path WorldFile(const std::string& name) { return storage::DataFolder() / (name + ".qrv"); }
};

TEST_F(XmlManagerTest, ANewWorldIsFirstWrittenByTheAutomaticSaveAfterFifteenSeconds) {
  PlannerRun run("CASTLE");
  run.Frames(1);
  run.Place("Soil Block", ItemType::Blocks, {1, 2, 0});
  // With the first frame this makes 895 frames, about 14.92 seconds, just short of the save. The
  // 12 frames that follow reach 15.12.
  run.Seconds(14.9);
  EXPECT_FALSE(fs::exists(WorldFile("CASTLE")));
  run.Seconds(0.2);
  ASSERT_TRUE(fs::exists(WorldFile("CASTLE")));
  EXPECT_EQ(run.notice(), "Auto Saved");
  EXPECT_TRUE(fs::exists(storage::DataFolder() / "Restore Point" / "CASTLE_20240303_140524.qrv"));
  run.Seconds(1.05);
  EXPECT_EQ(run.notice(), "");
  storage::WorldData saved = Decoded(WorldFile("CASTLE"));
  ASSERT_EQ(saved.list.size(), 1u);
  EXPECT_EQ(saved.list[0].name, "Soil Block");
  EXPECT_EQ(saved.list[0].x, 1);
  EXPECT_EQ(saved.list[0].y, 2);
}

// The first run ends with its block, so its engine and its lock on the world are gone before the
// second run opens the file.
TEST_F(XmlManagerTest, ReopeningAWorldKeepsItsItemsAndTheirOrder) {
  {
    PlannerRun run("TOWN");
    run.Frames(1);
    run.Place("Soil Block", ItemType::Blocks, {3, 4, 0});
    run.Place("Soil Block", ItemType::Blocks, {-39, -29, 0});
    run.Place("Soil Block", ItemType::Blocks, {40, 30, 0});
    run.Frames(2);
    ASSERT_TRUE(run.xml->SaveBlocks());
  }
  storage::WorldData first = Decoded(WorldFile("TOWN"));
  {
    PlannerRun run("TOWN");
    run.Frames(2);
    ASSERT_TRUE(run.xml->SaveBlocks());
  }
  storage::WorldData second = Decoded(WorldFile("TOWN"));
  ASSERT_EQ(second.list.size(), 3u);
  EXPECT_EQ(first.list.items(), second.list.items());
}

// Items 2 and 3 name a picture that does not exist and a custom block whose picture is not stored.
// Both fall back to a Soil Block of order 3, although the first was stored as a prop of order 4.
TEST_F(XmlManagerTest, StoredItemsComeBackByTheLoadRules) {
  storage::WorldData stored;
  stored.list.Add({"Sail Top Part", "Sail Top Part", ItemType::Props, 7, 0, 0, 0});
  stored.list.Add({"Sail Top Part", "Sail Top Part", ItemType::Blocks, 7, 1, 0, 0});
  stored.list.Add({"Lost Thing", "No Such Picture", ItemType::Props, 4, 2, 0, 0});
  stored.list.Add({"Custom3", "Custom3", ItemType::Blocks, 3, 3, 0, 0});
  Write(WorldFile("RULES"), storage::EncodeWorld(stored));
  PlannerRun run("RULES");
  run.Frames(1);
  ASSERT_EQ(run.root->transform().childCount(), 4);
  auto record = [&](int i) { return run.root->transform().GetChild(i)->gameObject().GetComponent<BlockSystem>()->item; };
  EXPECT_EQ(record(0)->type, ItemType::Backgrounds) << "a sail prop is a background";
  EXPECT_EQ(record(0)->ZIndex, 7) << "and keeps its stored order";
  EXPECT_EQ(record(1)->type, ItemType::Blocks) << "a sail block stays a block in the current form";
  for (int i : {2, 3}) {
    EXPECT_EQ(record(i)->type, ItemType::Blocks);
    EXPECT_EQ(record(i)->spriteName(), "Soil Block");
    EXPECT_EQ(record(i)->ZIndex, 3);
  }
  EXPECT_EQ(run.root->transform().GetChild(2)->gameObject().name(), "Lost Thing") << "the stored name stays";
}

// In this form each entry carries its own background as the last value, here 4 and 9, while a
// world has just one: the first entry's 4 wins. A sail block also turns into a background here,
// which it does not in the current form.
TEST_F(XmlManagerTest, TheConvertedFormTakesTheFirstEntrysBackground) {
  storage::BlockList converted;
  converted.list.Add({"Sail Top Part", "Sail Top Part", ItemType::Blocks, 3, 5, 6, 0, std::nullopt, 4});
  converted.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, 7, 8, 0, std::nullopt, 9});
  Write(WorldFile("OLD"), storage::EncodeWorld(converted));
  PlannerRun run("OLD");
  run.Frames(1);
  ASSERT_EQ(run.root->transform().childCount(), 2);
  auto* first = run.root->transform().GetChild(0);
  EXPECT_EQ(first->gameObject().GetComponent<BlockSystem>()->item->type, ItemType::Backgrounds);
  EXPECT_EQ(first->position(), (platform::Vector3{5, 6, 0}));
  run.xml->GetBlocks();
  EXPECT_EQ(run.xml->worldList.bg, 4);
}

TEST_F(XmlManagerTest, AnUnreadableWorldFileIsNeverOverwritten) {
  const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'o', 'r', 'l', 'd'};
  Write(WorldFile("BROKEN"), garbage);
  PlannerRun run("BROKEN");
  run.Frames(1);
  EXPECT_FALSE(run.xml->readable());
  EXPECT_NE(run.notice().find("could not be read"), std::string::npos) << run.notice();
  EXPECT_TRUE(run.xml->SaveBlocks()) << "nothing changed, nothing to keep";
  run.Place("Soil Block", ItemType::Blocks, {0, 0, 0});
  // Long enough for two automatic saves, at 15 and at 75 seconds. Neither may touch the file.
  run.Seconds(80);
  std::string error;
  EXPECT_FALSE(run.xml->SaveBlocks(&error)) << "a change would be lost: leaving must not pass silently";
  EXPECT_NE(error.find("could not be read"), std::string::npos) << error;
  // Quitting is one more chance to save, and it must leave the file alone too.
  run.engine.NotifyQuit();
  EXPECT_EQ(platform::ReadFile(WorldFile("BROKEN")), garbage);
  EXPECT_FALSE(fs::exists(storage::DataFolder() / "Restore Point"));
}

TEST_F(XmlManagerTest, TenRestorePointsAreKeptOverAllWorlds) {
  fs::path points = storage::DataFolder() / "Restore Point";
  auto other = [&](int i) { return points / ("OTHER_20240101_00000" + std::to_string(i) + ".qrv"); };
  for (int i = 0; i < 10; ++i) {
    Write(other(i), storage::EncodeWorld(storage::WorldData{}));
    // The files were written moments apart, so their ages are set by hand: other(0) is 10 hours
    // old and other(9) one hour. The new point is the eleventh, so exactly one has to go.
    fs::last_write_time(other(i), fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
  }
  PlannerRun run("CASTLE");
  run.Seconds(15.1);
  int count = 0;
  for (auto& entry : fs::directory_iterator(points)) count += entry.path().extension() == ".qrv";
  EXPECT_EQ(count, 10);
  EXPECT_FALSE(fs::exists(other(0))) << "the oldest, of another world, goes";
  EXPECT_TRUE(fs::exists(other(1)));
}

TEST_F(XmlManagerTest, AFailedAutomaticSaveSaysSoAndKeepsTheMessage) {
  BlockTheDataFolder();
  PlannerRun run("BLOCKED");
  run.Seconds(15.1);
  EXPECT_EQ(run.notice().rfind("Error in saving, screenshort and email me at ", 0), 0u) << run.notice();
  EXPECT_NE(run.notice().find(". \nError: "), std::string::npos);
  // "Auto Saved" would be gone after about a second, so two seconds tell a lasting message from a
  // passing one.
  run.Seconds(2);
  EXPECT_NE(run.notice(), "") << "the error stays until a later save";
}


// Error lines name the world and say what failed in plain words; the
// temporary files and the decoder's own terms stay in the log.
TEST_F(XmlManagerTest, ErrorLinesNameTheWorldInTheUsersWords) {
  const std::vector<std::uint8_t> garbage = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0};
  Write(WorldFile("BROKEN"), garbage);
  // Taken from the decoder itself, so the check still holds when the decoder's wording changes.
  const std::string decoderSays = storage::DecodeWorld(garbage).error();
  {
    PlannerRun run("BROKEN");
    run.Frames(1);
    EXPECT_NE(run.notice(), "");
    EXPECT_EQ(run.notice().find(decoderSays), std::string::npos) << run.notice();
  }
  // The folder has to go first, since BlockTheDataFolder puts a plain file under the same name.
  fs::remove_all(storage::DataFolder());
  BlockTheDataFolder();
  PlannerRun run("BLOCKED");
  run.Seconds(15.1);
  const std::string notice = run.notice();
  // 7 is the length of "Error: ", so `error` starts with the world's name. If the marker were
  // missing, the prefix check below would fail.
  const std::string error = notice.substr(notice.find("Error: ") + 7);
  EXPECT_EQ(error.rfind("BLOCKED could not be saved: ", 0), 0u) << notice;
  EXPECT_EQ(error.find(storage::DataFolder().string()), std::string::npos) << "no paths: " << notice;
  EXPECT_EQ(error.find(".tmp-"), std::string::npos) << notice;
}

// The run shows its frames from now on, as in a window, and has shown one.
void ShowFramesOf(PlannerRun& run) {
  // With frames being shown, an automatic save spreads over several frames and a thread of its
  // own. Counting simulated seconds no longer tells when it is done, so these tests wait with
  // FramesUntilNotice or FramesUntil.
  run.engine.SetService<platform::Backend>(std::make_shared<testsupport::ShownFrames>());
  run.Frames(1);
}

// Frames with a little real time between them, until the notice reads
// `text` or the time limit passes.
bool FramesUntilNotice(PlannerRun& run, const std::string& text) {
  return testsupport::FramesUntil(run.engine, [&] { return run.notice() == text; });
}

// In a window: an item placed, an automatic save started, and a second
// item placed before the save's next frame.
void PlaceAroundAnAutomaticSave(PlannerRun& run) {
  ShowFramesOf(run);
  run.Place("Soil Block", ItemType::Blocks, {1, 2, 0});
  // No frame runs between this call and the next placement, so the second item arrives while the
  // save has only just begun.
  run.xml->AutoSave();
  run.Place("Soil Block", ItemType::Blocks, {3, 4, 0});
}

TEST_F(XmlManagerTest, InAWindowTheAutomaticSaveNoticeShowsOnceTheFilesAreWritten) {
  PlannerRun run("WINDOW");
  ShowFramesOf(run);
  run.Place("Soil Block", ItemType::Blocks, {1, 2, 0});
  run.xml->AutoSave();
  ASSERT_TRUE(FramesUntilNotice(run, "Auto Saved"));
  EXPECT_EQ(Decoded(WorldFile("WINDOW")).list.size(), 1u);
  // The name carries the second in which the save began: one frame into the run, which is still
  // 14:05:09.
  EXPECT_TRUE(fs::exists(storage::DataFolder() / "Restore Point" / "WINDOW_20240303_140509.qrv"));
}

// The thumbnail is taken in the save's first frame and the items gathered
// in the next, so the file holds what was placed in between.
TEST_F(XmlManagerTest, InAWindowTheAutomaticSaveGathersTheItemsAFrameAfterTheThumbnail) {
  PlannerRun run("LATER");
  PlaceAroundAnAutomaticSave(run);
  ASSERT_TRUE(FramesUntilNotice(run, "Auto Saved"));
  EXPECT_EQ(Decoded(WorldFile("LATER")).list.size(), 2u);
  EXPECT_EQ(run.xml->worldList.list.size(), 2u) << "the items come back from the save";
}

TEST_F(XmlManagerTest, ASaveOnLeavingLandsAfterTheAutomaticSaveBeforeIt) {
  PlannerRun run("ORDER");
  PlaceAroundAnAutomaticSave(run);
  // The automatic save has not had its next frame yet. SaveBlocks must not let that older save
  // land on top of its own, and the older one must still report when it finishes.
  ASSERT_TRUE(run.xml->SaveBlocks());
  EXPECT_EQ(Decoded(WorldFile("ORDER")).list.size(), 2u) << "the later save is the one on disk";
  EXPECT_TRUE(FramesUntilNotice(run, "Auto Saved"));
}

TEST_F(XmlManagerTest, InAWindowAFailedAutomaticSaveStillSaysSo) {
  BlockTheDataFolder();
  PlannerRun run("BLOCKED");
  ShowFramesOf(run);
  run.xml->AutoSave();
  ASSERT_TRUE(testsupport::FramesUntil(run.engine, [&] { return !run.notice().empty(); }));
  EXPECT_EQ(run.notice().rfind("Error in saving, screenshort and email me at ", 0), 0u) << run.notice();
}

// A thumbnail whose drawing runs out of memory on the save's thread.
class ThumbnailOutOfMemory final : public ThumbnailSource {
 public:
  // Returns without trouble; the exception comes only when the save calls the returned function to
  // draw the picture. That is how it gets onto the save's thread instead of into the frame that
  // takes the thumbnail.
  TakenThumbnail MakeThumbnail() override {
    return {[]() -> std::vector<std::uint8_t> { throw std::bad_alloc(); }};
  }
};

// An exception on the save's thread is a failed save like any other: the
// notice says why, the world stays open, and the next save writes it.
TEST_F(XmlManagerTest, ASaveThatThrowsFailsWithItsNoticeAndTheWorldStaysOpen) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "in a window" : "without a window");
    // Each round uses its own world, so the file written at the end of the first cannot satisfy or
    // upset the checks of the second.
    const std::string name = window ? "THROWN_SHOWN" : "THROWN";
    PlannerRun run(name);
    if (window) ShowFramesOf(run);
    run.Frames(1);
    ThumbnailOutOfMemory failing;
    run.xml->exporter = &failing;
    run.Place("Soil Block", ItemType::Blocks, {1, 2, 0});
    run.xml->AutoSave();
    ASSERT_TRUE(testsupport::FramesUntil(run.engine, [&] { return !run.notice().empty(); }));
    EXPECT_EQ(run.notice().rfind("Error in saving, screenshort and email me at ", 0), 0u) << run.notice();
    EXPECT_NE(run.notice().find("not enough memory"), std::string::npos) << run.notice();
    std::string error;
    // A direct save hands back the bare reason, while the notice wraps the same reason in a longer
    // sentence.
    EXPECT_FALSE(run.xml->SaveBlocks(&error));
    EXPECT_EQ(error, "not enough memory");
    EXPECT_FALSE(fs::exists(WorldFile(name)));
    // The manager holds a plain pointer, and `failing` is destroyed before `run`, so it has to be
    // cleared here. A null exporter is allowed: the save goes through without one.
    run.xml->exporter = nullptr;
    ASSERT_TRUE(run.xml->SaveBlocks(&error)) << error;
    EXPECT_EQ(Decoded(WorldFile(name)).list.size(), 1u) << "the items were gathered again";
  }
}

// Returns file names in name order, unlike storage::RestorePointsOf, which lists the newest
// written first. A missing folder gives an empty list, since the error code keeps the iterator
// from throwing. The underscore in the prefix keeps CASTLE from matching a world called CASTLE1.
std::vector<std::string> RestorePointsOf(const std::string& world) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(storage::RestorePointFolder(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(world + "_")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Keeps the permission bits and drops the file type. A path that cannot be read gives 0, because
  // `info` starts zeroed.
  return info.st_mode & 07777;
}

// One item at (1, 1). Tests place theirs on other cells, so a count of 2 means that the stored and
// the new item were both saved.
storage::WorldData OneSoilBlock() {
  storage::WorldData world;
  world.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, 1, 1, 0});
  return world;
}

TEST_F(XmlManagerTest, AReadOnlyWorldIsNotReplacedAndKeepsItsMode) {
  Write(WorldFile("RO"), storage::EncodeWorld(OneSoilBlock()));
  const auto before = platform::ReadFile(WorldFile("RO"));
  ::chmod(WorldFile("RO").c_str(), 0444);
  // Done after the file is written, so that the unprivileged child owns the whole tree. The folder
  // stays writable, so a save could still swap the read-only file for a new one; it has to respect
  // the file's own mode. As root the mode would not matter.
  testsupport::GiveToNobody(home.root());
  EXPECT_CHILD_PASSES(testsupport::RunInChild(
      [&] {
        PlannerRun run("RO");
        run.Frames(1);
        run.Place("Soil Block", ItemType::Blocks, {5, 5, 0});
        std::string error;
        bool saved = run.xml->SaveBlocks(&error);
        run.Seconds(15.1);
        bool noticed = run.notice().starts_with("Error in saving");
        // Only this result leaves the child, so the conditions are joined here and not checked one
        // by one with EXPECT.
        return !saved && noticed && platform::ReadFile(WorldFile("RO")) == before && ModeOf(WorldFile("RO")) == 0444;
      },
      true));
}

TEST_F(XmlManagerTest, AWorldFileThatIsALinkIsSavedThroughTheLink) {
  fs::path synced = home.root() / "Sync" / "CASTLE.qrv";
  Write(synced, storage::EncodeWorld(OneSoilBlock()));
  fs::create_directories(storage::DataFolder());
  fs::create_symlink(synced, WorldFile("CASTLE"));
  PlannerRun run("CASTLE");
  run.Frames(1);
  run.Place("Soil Block", ItemType::Blocks, {2, 2, 0});
  std::string error;
  ASSERT_TRUE(run.xml->SaveBlocks(&error)) << error;
  // Putting a new file in place of the link would cut the world off from the linked folder, and
  // the old file would stay at one item.
  EXPECT_TRUE(fs::is_symlink(WorldFile("CASTLE")));
  EXPECT_EQ(Decoded(synced).list.size(), 2u) << "the linked file itself takes the save";
}

TEST_F(XmlManagerTest, IdleAutomaticSavesLeaveOneRestorePointUntilSomethingChanges) {
  PlannerRun run("CASTLE");
  run.Frames(1);
  run.Place("Soil Block", ItemType::Blocks, {1, 1, 0});
  // Covers the saves at 15, 75, 135 and 195 seconds. Only the first has something new to record,
  // so its time is the only one in the list.
  run.Seconds(15.1 + 60 * 3);
  EXPECT_EQ(RestorePointsOf("CASTLE"), std::vector<std::string>{"CASTLE_20240303_140524.qrv"});
  run.Place("Soil Block", ItemType::Blocks, {2, 2, 0});
  run.Seconds(60);
  EXPECT_EQ(RestorePointsOf("CASTLE").size(), 2u);
  EXPECT_EQ(run.notice(), "Auto Saved") << "each save still says so";
}

// An animation's step or anything else that changes the picture alone is
// no change of the world: it adds no restore point.
TEST_F(XmlManagerTest, AnUnchangedWorldWhosePictureDiffersLeavesNoNewRestorePoint) {
  PlannerRun run("CASTLE");
  run.Frames(1);
  run.Place("Soil Block", ItemType::Blocks, {1, 1, 0});
  run.Seconds(15.1);
  const fs::path point = storage::RestorePointFolder() / "CASTLE_20240303_140524.qrv";
  storage::WorldData stored = Decoded(point);
  // Changes the picture in the stored point and not in the scene. At the next save the world and
  // its newest point differ in tempImg alone, and that must still count as unchanged.
  stored.tempImg = {1, 2, 3};
  Write(point, storage::EncodeWorld(stored));
  run.Seconds(60);
  EXPECT_EQ(RestorePointsOf("CASTLE"), std::vector<std::string>{"CASTLE_20240303_140524.qrv"});
}

TEST_F(XmlManagerTest, SimulatedRunsNameRestorePointsByTheSimulatedClock) {
  PlannerRun run("CASTLE", false);
  // Set before the first frame and with the manager's own clock left in place, so the expected
  // times can only come from the simulated file clock.
  platform::FileClock::Simulate(run.engine, run.now);
  run.Frames(1);
  run.Place("Soil Block", ItemType::Blocks, {1, 1, 0});
  run.Seconds(15.1);
  run.Place("Soil Block", ItemType::Blocks, {2, 2, 0});
  run.Seconds(60);
  EXPECT_EQ(RestorePointsOf("CASTLE"),
            (std::vector<std::string>{"CASTLE_20240303_140524.qrv", "CASTLE_20240303_140624.qrv"}));
}

TEST_F(XmlManagerTest, EachCustomPictureIsDecodedOncePerWorld) {
  storage::WorldData stored;
  stored.custom.Add({"Custom1", 0, platform::EncodeImage(platform::Bitmap(32, 32, {200, 30, 30, 255}), platform::ImageFormat::Png), std::nullopt});
  for (int i = 0; i < 40; ++i) stored.list.Add({"Custom1", "Custom1", ItemType::Blocks, 3, float(i - 20), 0, 0});
  Write(WorldFile("CUSTOM"), storage::EncodeWorld(stored));
  PlannerRun run("CUSTOM");
  run.Frames(1);
  ASSERT_EQ(run.root->transform().childCount(), 40);
  auto picture = [&](int i) { return run.root->transform().GetChild(i)->gameObject().GetComponent<BlockSystem>()->item->sprite; };
  // Compares texture pointers, not pixels: 40 equal pictures decoded separately would fail.
  for (int i = 1; i < 40; ++i) EXPECT_EQ(picture(i)->texture, picture(0)->texture) << i;
}

TEST_F(XmlManagerTest, ACustomPictureLargerThanCustomBlocksCanBeIsNotDecodedAndSaysSo) {
  std::vector<std::string> lines;
  platform::Log::SetSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
  storage::WorldData stored;
  stored.custom.Add({"Custom1", 0, platform::EncodeImage(platform::Bitmap(300, 20, {1, 2, 3, 255}), platform::ImageFormat::Png), std::nullopt});
  stored.list.Add({"Custom1", "Custom1", ItemType::Blocks, 3, 0, 0, 0});
  Write(WorldFile("HUGE"), storage::EncodeWorld(stored));
  PlannerRun run("HUGE");
  run.Frames(1);
  // The sink refers to the local `lines`, so it is removed before the ASSERT below can leave the
  // test.
  platform::Log::SetSink(nullptr);
  ASSERT_EQ(run.root->transform().childCount(), 1);
  EXPECT_EQ(run.root->transform().GetChild(0)->gameObject().GetComponent<BlockSystem>()->item->spriteName(), "Custom1")
      << "it shows the placeholder under its own picture name";
  // The log line has to give the picture's real size, so that a user can tell which limit it
  // broke.
  bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("300 x 20") != std::string::npos; });
  EXPECT_TRUE(logged);
}

TEST_F(XmlManagerTest, AnUnreadableWorldShowsALastingBannerAndCanBeSavedAsANewWorld) {
  const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'o', 'r', 'l', 'd'};
  Write(WorldFile("BROKEN"), garbage);
  PlannerRun run("BROKEN");
  run.AddBanner();
  run.Frames(1);
  EXPECT_TRUE(run.xml->banner->activeSelf());
  EXPECT_EQ(run.xml->bannerText->text, XMLManager::kUnreadableBanner);
  run.Place("Soil Block", ItemType::Blocks, {4, 4, 0});
  // Passes the automatic save at 15 seconds, which must neither hide the banner nor write the
  // file.
  run.Seconds(30);
  EXPECT_TRUE(run.xml->banner->activeSelf()) << "the banner lasts";
  auto* nameLabel = platform::GameObject::Create("worldName")->AddComponent<platform::Text>();
  run.xml->worldNameLabel = nameLabel;
  // The button saves at once under the first free numbered name, BROKEN1, and the planner goes on
  // with that world. The unreadable file stays as it was.
  run.xml->saveAsNewBtn->onClick.Invoke();
  EXPECT_FALSE(run.xml->banner->activeSelf());
  EXPECT_EQ(run.xml->world, "BROKEN1");
  EXPECT_EQ(nameLabel->text, "BROKEN1") << "the planner names the world it now saves";
  EXPECT_EQ(Decoded(WorldFile("BROKEN1")).list.size(), 1u);
  EXPECT_EQ(platform::ReadFile(WorldFile("BROKEN")), garbage);
  run.Place("Soil Block", ItemType::Blocks, {5, 5, 0});
  // The new world gets its first automatic save within 15 seconds of the switch, not at the old
  // world's next minute.
  run.Seconds(15.1);
  EXPECT_EQ(Decoded(WorldFile("BROKEN1")).list.size(), 2u) << "the new world saves itself from then on";
}

// Another run restores the world the moment the planner has read it (the
// first time a reader of the file closes it). The planner holds the world's
// lock by then, so the restore is refused: nothing the planner read can be
// saved over a restore it never saw.
TEST_F(XmlManagerTest, AnotherRunCannotRestoreTheWorldOnceThePlannerHasReadIt) {
  // A full grid: placing its items takes the planner long enough for the
  // other run to act before a lock taken only afterwards.
  storage::WorldData opened;
  // Fills 80 columns by 60 rows: i = 0 lands on (-40, -30) and i = 4799 on (39, 29). The row comes
  // from whole-number division.
  for (int i = 0; i < 4800; ++i)
    opened.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, float(i % 80 - 40), float(i / 80 - 30), 0});
  Write(WorldFile("RACED"), storage::EncodeWorld(opened));
  const std::vector<std::uint8_t> restored = storage::EncodeWorld(OneSoilBlock());

  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Reports the closing of a file that was opened for reading only, so writing the file does not
  // set it off. The watch has to exist before the planner starts, or the first read could be
  // missed.
  ASSERT_GE(inotify_add_watch(watch, WorldFile("RACED").c_str(), IN_CLOSE_NOWRITE), 0);
  std::atomic<bool> sawTheRead = false, restoreRefused = false;
  std::thread otherRun([&] {
    pollfd ready{watch, POLLIN, 0};
    // The wait has a limit, so the thread ends and can be joined even when the planner does not
    // read the file. In that case sawTheRead stays false and the test fails on it.
    if (::poll(&ready, 1, int(testsupport::kThreadLimit.count())) != 1) return;
    sawTheRead = true;
    platform::FileLock lock;
    if (lock.Acquire(WorldFile("RACED")) != platform::FileLock::Outcome::Locked) {
      restoreRefused = true;
      return;
    }
    // Reached only when the lock was free, which is the failure this test looks for. The grid on
    // disk would then be replaced by a single block.
    platform::WriteFileAtomic(WorldFile("RACED"), restored, nullptr, {platform::LinkPolicy::WriteThrough, &lock});
  });
  PlannerRun run("RACED");
  run.Frames(1);
  // Comes before the watch is closed, because the thread polls it, and before the flags are
  // judged.
  otherRun.join();
  ::close(watch);

  ASSERT_TRUE(sawTheRead);
  EXPECT_TRUE(restoreRefused) << "the restore came between the reading and the lock";
  EXPECT_EQ(run.xml->access(), XMLManager::Access::Editable);
  EXPECT_EQ(run.root->transform().childCount(), 4800);
  EXPECT_EQ(Decoded(WorldFile("RACED")).list.size(), 4800u) << "the file holds what the planner shows";
}

TEST_F(XmlManagerTest, AWorldOpenElsewhereOpensReadOnly) {
  Write(WorldFile("SHARED"), storage::EncodeWorld(OneSoilBlock()));
  const auto before = platform::ReadFile(WorldFile("SHARED"));
  // A second FileLock in the same process stands in for the other run; the planner sees the world
  // as held elsewhere. It has to be taken before the first frame, when the planner tries for the
  // lock.
  platform::FileLock otherRun;
  ASSERT_EQ(otherRun.Acquire(WorldFile("SHARED")), platform::FileLock::Outcome::Locked);
  PlannerRun run("SHARED");
  run.AddBanner();
  run.Frames(1);
  EXPECT_EQ(run.xml->access(), XMLManager::Access::OpenElsewhere);
  EXPECT_EQ(run.root->transform().childCount(), 1) << "its items are shown";
  EXPECT_EQ(run.xml->bannerText->text, XMLManager::kOpenElsewhereBanner);
  EXPECT_TRUE(run.xml->SaveBlocks()) << "unchanged, nothing to lose";
  run.Place("Soil Block", ItemType::Blocks, {6, 6, 0});
  std::string error;
  EXPECT_FALSE(run.xml->SaveBlocks(&error));
  EXPECT_NE(error.find("open in another window"), std::string::npos) << error;
  // Spans the automatic saves at 15 and 75 seconds, with a change waiting to be saved. The file
  // must keep its bytes through both.
  run.Seconds(80);
  EXPECT_EQ(platform::ReadFile(WorldFile("SHARED")), before);
}

TEST_F(XmlManagerTest, TheOpenWorldIsLockedAgainstASecondRun) {
  Write(WorldFile("MINE"), storage::EncodeWorld(OneSoilBlock()));
  PlannerRun run("MINE");
  run.Frames(1);
  platform::FileLock second;
  EXPECT_EQ(second.Acquire(WorldFile("MINE")), platform::FileLock::Outcome::HeldElsewhere);
  // Saving writes the world file anew, so a lock tied only to the file as it was opened could get
  // lost here.
  ASSERT_TRUE(run.xml->SaveBlocks());
  EXPECT_EQ(second.Acquire(WorldFile("MINE")), platform::FileLock::Outcome::HeldElsewhere) << "after a save too";
}

// The data folder exists but takes no new files, so the world cannot be written when the app
// quits. The item must then turn up in the recovery folder, named by the second of quitting, and
// recoveryCopy() must point to it.
TEST_F(XmlManagerTest, WhenTheSaveOnQuitFailsARecoveryCopyIsKept) {
  fs::create_directories(storage::DataFolder());
  testsupport::GiveToNobody(home.root());
  ::chmod(storage::DataFolder().c_str(), 0555);
  EXPECT_CHILD_PASSES(testsupport::RunInChild(
      [&] {
        PlannerRun run("STUCK");
        run.Frames(1);
        run.Place("Soil Block", ItemType::Blocks, {3, 3, 0});
        run.engine.NotifyQuit();
        fs::path copy = storage::RecoveredFolder() / "STUCK_20240303_140509.qrv";
        return run.xml->recoveryCopy() == copy && Decoded(copy).list.size() == 1 && !fs::exists(WorldFile("STUCK"));
      },
      true));
  ::chmod(storage::DataFolder().c_str(), 0755);
}

}  // namespace
}  // namespace placement

namespace placement {
namespace {

// A restore point that cannot be written is not a failed save: the world
// file holds the change, and the notice says which of the two failed and why.
struct RestorePointFault {
  // Printed with the notice when the case fails, to tell which one it was.
  const char* what;
  // Set where the fault rests on permissions, which root would simply pass over.
  bool unprivileged;
  // Makes the restore point folder unwritable; false when the machine cannot.
  std::function<bool(testsupport::TempHome&)> setUp;
  // The end of the expected notice, without its full stop.
  const char* reason;
};

class FailedRestorePointTest : public XmlManagerTest, public ::testing::WithParamInterface<RestorePointFault> {};

TEST_P(FailedRestorePointTest, SaysTheWorldWasSavedAndItsRestorePointWasNot) {
  const RestorePointFault& fault = GetParam();
  fs::create_directories(storage::DataFolder());
  testsupport::GiveToNobody(home.root());
  EXPECT_CHILD_PASSES(testsupport::RunInChild(
      [&] {
        // Runs inside the child, after the home has been handed over and before the planner
        // starts, so the world's first restore point already meets the fault.
        if (!fault.setUp(home)) testsupport::CannotMountInChild();
        PlannerRun run("BIG");
        run.Frames(1);
        run.Place("Soil Block", ItemType::Blocks, {4, 4, 0});
        run.Seconds(15.1);
        const std::string expected =
            std::string("BIG was saved, but its restore point could not be written: ") + fault.reason + ".";
        const bool written = fs::exists(WorldFile("BIG")) && Decoded(WorldFile("BIG")).list.size() == 1;
        // The parent learns only whether the child passed, so the notice that was really shown
        // goes to the error stream.
        if (run.notice() != expected || !written) std::cerr << fault.what << ": " << run.notice() << "\n";
        return run.notice() == expected && written;
      },
      fault.unprivileged));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedRestorePointTest,
    ::testing::Values(
        RestorePointFault{"a file where the folder should be", false,
                          [](testsupport::TempHome&) {
                            // A plain file under the folder's name: the world file beside it can
                            // still be written, but nothing can be created below it.
                            Write(storage::RestorePointFolder(), {1});
                            return true;
                          },
                          "not a directory"},
        RestorePointFault{"a read-only folder", true,
                          [](testsupport::TempHome&) {
                            fs::create_directories(storage::RestorePointFolder());
                            return ::chmod(storage::RestorePointFolder().c_str(), 0555) == 0;
                          },
                          "permission denied"},
        RestorePointFault{"a full disk", false,
                          [](testsupport::TempHome&) { return testsupport::MountFullDisk(storage::RestorePointFolder()); },
                          "no space left on device"}));

// A name a legacy file brought in, longer than typed names may be, still
// gets its restore points under a shortened name, found again as its own.
TEST_F(XmlManagerTest, ALongLegacyNameGetsShortenedRestorePointNames) {
  // 251 characters plus ".qrv" make 255 bytes, while a restore point also needs a date and a time
  // and would come to 271. The names share their first 240 characters, so merely cutting off the
  // end could give both worlds the same point names.
  const std::string shared(240, 'L');
  const std::string first = shared + std::string(11, 'A'), second = shared + std::string(11, 'B');
  ASSERT_EQ(first.size(), 251u);
  for (const std::string& name : {first, second}) {
    Write(WorldFile(name), storage::EncodeWorld(OneSoilBlock()));
    PlannerRun run(name);
    run.Frames(1);
    run.Place("Soil Block", ItemType::Blocks, {7, 7, 0});
    // Two automatic saves, the second with nothing new. It must recognise the shortened name as
    // this world's point, or it would write another.
    run.Seconds(15.1 + 60);
    EXPECT_EQ(run.notice(), "Auto Saved");
    const auto points = storage::RestorePointsOf(name);
    ASSERT_EQ(points.size(), 1u) << "one point, and an idle save finds it as the newest";
    EXPECT_LE(points[0].file.filename().string().size(), storage::kLongestFileNameBytes);
  }
  EXPECT_NE(storage::RestorePointsOf(first)[0].file, storage::RestorePointsOf(second)[0].file);
}

}  // namespace
}  // namespace placement

namespace placement {
namespace {

// A world file changed behind the app's back is never written over: the
// save keeps both, ours under the first free numbered name, which the
// planner goes on with and which takes the lock.
struct BehindItsBack {
  const char* what;
  // Decides how many items ours has in the end: the stored one plus the placed one, or the placed
  // one alone.
  bool existsAtOpen;
  // What another program does to the world file while the planner has it.
  std::function<void(const fs::path& file)> change;
};

class ChangedBehindItsBackTest : public XmlManagerTest, public ::testing::WithParamInterface<BehindItsBack> {};

TEST_P(ChangedBehindItsBackTest, KeepsBothAndMovesTheLock) {
  const BehindItsBack& change = GetParam();
  if (change.existsAtOpen) Write(WorldFile("SHARED"), storage::EncodeWorld(OneSoilBlock()));
  PlannerRun run("SHARED");
  run.Frames(1);
  run.Place("Soil Block", ItemType::Blocks, {8, 8, 0});
  // Happens after the planner has read the world and has a change of its own, so both sides hold
  // something that the save must not lose.
  change.change(WorldFile("SHARED"));
  const auto theirs = platform::ReadFile(WorldFile("SHARED"));
  platform::FileLock secondCopy;
  run.Seconds(15.1);
  EXPECT_EQ(run.notice(), "SHARED was changed outside the app, so this world was saved as SHARED1 and both are kept.");
  EXPECT_EQ(platform::ReadFile(WorldFile("SHARED")), theirs) << "theirs is left as it is";
  ASSERT_TRUE(fs::exists(WorldFile("SHARED1")));
  EXPECT_EQ(Decoded(WorldFile("SHARED1")).list.size(), change.existsAtOpen ? 2u : 1u) << "ours is whole";
  EXPECT_EQ(run.xml->world, "SHARED1");
  // The lock has to follow the planner to SHARED1 and let go of SHARED, or nobody could open the
  // other program's version while this run lasts.
  EXPECT_EQ(secondCopy.Acquire(WorldFile("SHARED1")), platform::FileLock::Outcome::HeldElsewhere) << "the lock moved";
  EXPECT_EQ(secondCopy.Acquire(WorldFile("SHARED")), platform::FileLock::Outcome::Locked) << "theirs is free";
  run.Place("Soil Block", ItemType::Blocks, {9, 9, 0});
  // A further save goes to SHARED1 without a new name. If the manager did not take its own file as
  // the one to compare with, SHARED2 would appear.
  run.Seconds(60);
  EXPECT_EQ(run.notice(), "Auto Saved") << "SHARED1 is ours from then on";
  EXPECT_FALSE(fs::exists(WorldFile("SHARED2")));
  EXPECT_EQ(platform::ReadFile(WorldFile("SHARED")), theirs);
}

// The cases rule out simple ways to notice a change. Equal bytes in a new file defeat a comparison
// of contents, a file rewritten in place is still the same file, and in the last case there was
// none to remember at opening.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBehindItsBackTest,
    ::testing::Values(
        BehindItsBack{"replaced by another world", true,
                      [](const fs::path& file) { Write(file, storage::EncodeWorld(storage::WorldData{})); }},
        BehindItsBack{"replaced by a copy of the same bytes", true,
                      [](const fs::path& file) { Write(file, *platform::ReadFile(file)); }},
        BehindItsBack{"rewritten in place", true,
                      [](const fs::path& file) {
                        // Appends to the existing file, where Write would put a new one in its
                        // place. The temporary stream closes at the end of the statement, so the
                        // bytes are there before the test reads them.
                        std::ofstream(file, std::ios::binary | std::ios::app) << "more";
                      }},
        BehindItsBack{"created where there was none", false,
                      [](const fs::path& file) { Write(file, storage::EncodeWorld(OneSoilBlock())); }}));

// Saving over our own last write is no change behind our back.
TEST_F(XmlManagerTest, SavesOverTheirOwnFileStayInPlace) {
  Write(WorldFile("MINE"), storage::EncodeWorld(OneSoilBlock()));
  PlannerRun run("MINE");
  run.Frames(1);
  // Each save changes the file that the next one checks, so the manager has to remember its own
  // last write and not just the state at opening. One stored and three placed items make 4.
  for (int i = 0; i < 3; ++i) {
    run.Place("Soil Block", ItemType::Blocks, {float(i), 5, 0});
    ASSERT_TRUE(run.xml->SaveBlocks());
  }
  run.Seconds(15.1);
  EXPECT_EQ(run.notice(), "Auto Saved");
  EXPECT_EQ(run.xml->world, "MINE");
  EXPECT_EQ(Decoded(WorldFile("MINE")).list.size(), 4u);
  EXPECT_FALSE(fs::exists(WorldFile("MINE1")));
}

}  // namespace
}  // namespace placement

namespace placement {
namespace {

// Restore points go by the order the app wrote them, whatever the clock
// said: the history lists the newest state first, the keeping rule sees it
// as the newest, and a time met again never replaces an earlier point.
TEST_F(XmlManagerTest, AClockSetBackLosesNoRestorePointAndKeepsTheirOrder) {
  PlannerRun run("CASTLE");
  run.Frames(1);
  // Seconds the clock jumps before each automatic save: none, none, back
  // onto the first save's second, then an hour back.
  const std::time_t jumps[] = {0, 0, -120, -3600};
  for (int save = 0; save < 4; ++save) {
    // Save 2 is due at 135 seconds, and 135 - 120 = 15 gives 14:05:24 again, the second of save 0.
    // It moves on to 140525 instead of replacing that point. Save 3 is due at 195, and with both
    // jumps taken off it gets 13:06:24.
    run.now += jumps[save];
    run.Place("Soil Block", ItemType::Blocks, {float(save), 3, 0});
    run.Seconds(save == 0 ? 15.1 : 60);
    ASSERT_EQ(run.notice(), "Auto Saved") << "save " << save;
  }
  const auto points = storage::RestorePointsOf("CASTLE");
  std::vector<std::size_t> items;
  std::vector<std::string> names;
  for (const auto& point : points) {
    // Each save adds one item, so the count tells which save a point came from, whatever its name
    // says.
    items.push_back(Decoded(point.file).list.size());
    names.push_back(point.file.filename().string());
  }
  EXPECT_EQ(items, (std::vector<std::size_t>{4, 3, 2, 1})) << "newest written first";
  EXPECT_EQ(names, (std::vector<std::string>{"CASTLE_20240303_130624.qrv", "CASTLE_20240303_140525.qrv",
                                             "CASTLE_20240303_140624.qrv", "CASTLE_20240303_140524.qrv"}));
}

struct AheadOfTime {
  // Free text with spaces, which a test name cannot hold, so the suite names its cases by index.
  const char* what;
  // Leaves nine restore points of TOWN dated a year ahead.
  std::function<void()> leave;
};

class ClockAheadTest : public XmlManagerTest, public ::testing::WithParamInterface<AheadOfTime> {};

// Nine points of TOWN and three of CASTLE are 12, and ten are kept. Going by date, each new CASTLE
// point would look like the oldest and be dropped for the next, leaving one. By order of writing,
// the two oldest of TOWN go and CASTLE keeps its 3.
TEST_P(ClockAheadTest, PointsDatedInTheFutureDoNotPushAnotherWorldDownToOne) {
  GetParam().leave();
  ASSERT_EQ(storage::RestorePointsOf("TOWN").size(), 9u);
  PlannerRun run("CASTLE");
  run.Frames(1);
  for (int save = 0; save < 3; ++save) {
    run.Place("Soil Block", ItemType::Blocks, {float(save), 3, 0});
    run.Seconds(save == 0 ? 15.1 : 60);
  }
  EXPECT_EQ(storage::RestorePointsOf("CASTLE").size(), 3u);
  const auto town = storage::RestorePointsOf("TOWN");
  ASSERT_EQ(town.size(), 7u) << "the two written first go";
  EXPECT_EQ(Decoded(town.front().file).list.size(), 9u) << "TOWN keeps its newest";
}

// Starts from the same second as PlannerRun::now.
constexpr std::time_t kAYearAhead = 1709474709 + 366 * 24 * 3600;

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockAheadTest,
    ::testing::Values(
        AheadOfTime{"left by an earlier release",
                    [] {
                      for (int i = 1; i <= 9; ++i) {
                        storage::WorldData world;
                        // Point i holds i items, so the newest of the nine can be told by its 9
                        // items.
                        for (int n = 0; n < i; ++n) world.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, float(n), 0, 0});
                        const fs::path point = storage::RestorePointFolder() / storage::RestorePointName(
                                                   "TOWN", platform::LocalTime(kAYearAhead + 60 * i));
                        Write(point, storage::EncodeWorld(world));
                        // Write dates the file at the present, so its time is moved ahead as well.
                        // The extra i hours keep the file times in the same order as the names.
                        fs::last_write_time(point, fs::file_time_type::clock::now() + std::chrono::hours(24 * 366 + i));
                      }
                    }},
        AheadOfTime{"written by the app while the clock was ahead",
                    [] {
                      PlannerRun town("TOWN");
                      // Set before the first frame, so that the whole run, and with it each
                      // point's name, lies a year ahead.
                      town.now = kAYearAhead;
                      town.Frames(1);
                      for (int save = 0; save < 9; ++save) {
                        town.Place("Soil Block", ItemType::Blocks, {float(save), 0, 0});
                        town.Seconds(save == 0 ? 15.1 : 60);
                      }
                      // The file clock was ahead too.
                      for (const auto& point : storage::RestorePointsOf("TOWN"))
                        fs::last_write_time(point.file, fs::last_write_time(point.file) + std::chrono::hours(24 * 366));
                    }}),
    [](const ::testing::TestParamInfo<AheadOfTime>& info) { return info.index == 0 ? "EarlierRelease" : "ThisApp"; });

}  // namespace
}  // namespace placement

namespace placement {
namespace {

// A stored custom picture the app cannot read stays in the world, and so do
// the items that show it: they keep their names and places, show the
// placeholder, and the next save writes them and the picture back as stored.
TEST_F(XmlManagerTest, UnreadableCustomPicturesKeepTheirItemsAndAreSavedBackUnchanged) {
  const auto good = platform::EncodeImage(platform::Bitmap(32, 32, {200, 30, 30, 255}), platform::ImageFormat::Png);
  // The first half of a real picture: it begins like a readable file and breaks off later, unlike
  // the three stray bytes of Custom1.
  std::vector<std::uint8_t> cutShort(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  storage::WorldData stored;
  stored.custom.Add({"Custom1", 0, {1, 2, 3}, std::nullopt});
  stored.custom.Add({"Custom2", 0, cutShort, std::nullopt});
  // The main picture is fine and only the second one is unreadable. The item using it shows
  // Custom3alt, so it needs the placeholder all the same.
  stored.custom.Add({"Custom3", 0, good, std::vector<std::uint8_t>{9, 9}});
  stored.list.Add({"Custom1", "Custom1", ItemType::Blocks, 3, 0, 0, 0});
  stored.list.Add({"Custom1", "Custom1", ItemType::Blocks, 3, 1, 0, 0});
  stored.list.Add({"Custom2", "Custom2", ItemType::Blocks, 3, 2, 0, 0});
  stored.list.Add({"Custom3", "Custom3alt", ItemType::Blocks, 3, 3, 0, 0});
  stored.list.Add({"Custom4", "Custom4", ItemType::Blocks, 3, 4, 0, 0});
  Write(WorldFile("ODD"), storage::EncodeWorld(stored));
  PlannerRun run("ODD");
  run.Frames(1);
  const auto placeholder = platform::Resources::LoadSprite("Planner/Placeholders/Unreadable Picture");
  ASSERT_NE(placeholder, nullptr);
  auto shown = [&](int i) { return run.root->transform().GetChild(i)->gameObject().GetComponent<BlockSystem>()->item; };
  for (int i = 0; i < 4; ++i) {
    // The picture shown and the name kept differ on purpose: a save writes the name, so taking
    // over the placeholder's own would lose the link to the stored picture.
    EXPECT_EQ(shown(i)->sprite->texture, placeholder->texture) << "item " << i;
    EXPECT_EQ(shown(i)->spriteName(), stored.list[std::size_t(i)].sprite) << "item " << i;
  }
  EXPECT_EQ(shown(4)->spriteName(), "Soil Block") << "a custom block without its picture is still a Soil Block";

  run.Place("Soil Block", ItemType::Blocks, {9, 9, 0});
  std::string error;
  ASSERT_TRUE(run.xml->SaveBlocks(&error)) << error;
  const storage::WorldData saved = Decoded(WorldFile("ODD"));
  ASSERT_EQ(saved.list.size(), 6u);
  // Item 4 took on the Soil Block picture at loading, so only the first four are expected back
  // exactly as stored.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(saved.list[i], stored.list[i]) << "item " << i;
  // Compares the stored bytes, unreadable ones included, so a save may neither drop them nor
  // encode them again.
  EXPECT_EQ(saved.custom.items(), stored.custom.items());
}

}  // namespace
}  // namespace placement
