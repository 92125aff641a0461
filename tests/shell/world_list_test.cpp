/*
 * Loads the real menu scene in an engine and checks what the world list shows against what is on
 * disk in a temporary home folder. A test usually writes its world files first and then calls
 * OpenMenu, which loads the scene, finds the Menu component and opens the list. Files added later
 * in a test are followed by another OpenMenu. The helpers read or drive the scene through the menu
 * pointer that OpenMenu sets, so that call has to come first. Input and deletions are followed by
 * a few frames before the result is checked. Some tests run a second engine over the same folder
 * to act as another run of the app.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "shell/menu.h"
#include "shell/planner_slot.h"
#include "storage/data_folder.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_manager.h"
#include "storage/world_folder.h"
#include "support/child_process.h"
#include "support/temp_home.h"
#include "support/wait_for.h"
#include "support/ui_driver.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// The modification time is set after the write, because writing stamps the file with the current
// time. hoursAgo counts back from now, so 0 is the newest and 3 sorts behind 1. Tests that depend
// on the order of the list have to pass different values.
void WriteWorld(const std::string& name, const storage::WorldData& world, int hoursAgo = 0) {
  fs::create_directories(storage::DataFolder());
  fs::path file = storage::WorldFilePath(name);
  ASSERT_TRUE(platform::WriteFileAtomic(file, storage::EncodeWorld(world)));
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

// One colour fills the whole 4 x 3 picture, and PNG is lossless, so a test can compare a pixel
// exactly to tell which picture an entry shows.
std::vector<std::uint8_t> TinyPng(platform::Rgba8 colour) {
  return platform::EncodeImage(platform::Bitmap(4, 3, colour), platform::ImageFormat::Png);
}

// Gives each test its own home folder and engine. Nothing is loaded in SetUp beyond the resource
// root, so that a test can put files in place before the menu reads them.
class WorldListTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Resources::SetRoot(QT_RESOURCES_DIR); }
  // May be called again within a test: the scene is loaded anew and menu is fetched again, so
  // pointers a test took from the earlier scene must be fetched again too. The 0.6 seconds after
  // the click let the list open before anything is looked up or clicked.
  void OpenMenu() {
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    ui.Frames(2);
    menu = ui.Find("Middle Panel")->GetComponent<Menu>();
    ui.Click("plannerBtn");
    ui.Seconds(0.6);
  }
  // Gives the names in the order of the grid's children, which the tests take as the order shown.
  // An object marked for destruction can still be a child of the grid, so it is left out;
  // otherwise a deleted world could still be counted.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (int i = 0; i < menu->grid->childCount(); ++i) {
      auto& entry = menu->grid->GetChild(i)->gameObject();
      if (!entry.destroyPending()) names.push_back(entry.name());
    }
    return names;
  }
  // Calls the menu's handlers directly instead of clicking. The frames afterwards let a scene
  // change asked for by SetName take place, so that ActiveScene tells whether the name was
  // accepted.
  void TypeName(const std::string& text) {
    menu->NewClick();
    menu->nameInput->set_text(text);
    menu->SetName();
    ui.Frames(3);
  }
  int ActiveScene() { return engine.scenes.GetActiveScene().buildIndex(); }
  // Returns null when the entry is not built, has no slot or has no picture yet. Callers can
  // therefore poll it while frames run, without checking each stage themselves.
  platform::Sprite* Picture(const std::string& world) {
    auto* entry = ui.Find(world);
    auto* slot = entry ? entry->GetComponentInChildren<PlannerSlot>() : nullptr;
    return slot && slot->sprite ? slot->sprite.get() : nullptr;
  }

  // Declared before the engine, so it is made first and destroyed last: the folder is still there
  // while the engine shuts down.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  Menu* menu = nullptr;
};

// A single blank between words stays as it is, while blanks at either end or in a row are each
// drawn as U+2423, and a no-break space is spelled out by its code. Only the label changes: the
// entry object keeps the exact name, which is why ui.Find can look it up by that name.
TEST_F(WorldListTest, NamesThatDifferOnlyInBlanksShowDifferentLabels) {
  const std::vector<std::pair<std::string, std::string>> shown = {
      {"CASTLE", "CASTLE"},         {"CASTLE ", "CASTLE\u2423"},           {" CASTLE", "\u2423CASTLE"},
      {"MY CASTLE", "MY CASTLE"},   {"MY  CASTLE", "MY\u2423\u2423CASTLE"}, {"MY\u00A0CASTLE", "MY[U+00A0]CASTLE"}};
  for (const auto& [name, label] : shown) WriteWorld(name, {});
  OpenMenu();
  for (const auto& [name, label] : shown) {
    auto* entry = ui.Find(name);
    ASSERT_NE(entry, nullptr) << "[" << name << "]";
    EXPECT_EQ(entry->transform().Find("slot")->Find("worldName")->gameObject().GetComponent<platform::Text>()->text,
              label);
  }
}

// Neither the order of writing nor the alphabet gives the expected order, so only the ages of 3, 0
// and 1 hours can produce it.
TEST_F(WorldListTest, ListsWorldsNewestFirst) {
  WriteWorld("OLDEST", {}, 3);
  WriteWorld("NEWEST", {}, 0);
  WriteWorld("MIDDLE", {}, 1);
  OpenMenu();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEWEST", "MIDDLE", "OLDEST"}));
}

// A taken name is said to exist; nothing is made under another name.
TEST_F(WorldListTest, ANewNameThatIsTakenSaysItExists) {
  // The typed name is trimmed and put in capitals before it is compared, accented letters
  // included: " Castle " becomes CASTLE, and the small e with an acute accent becomes the capital
  // one.
  const std::pair<const char*, const char*> cases[] = {
      {"castle", "CASTLE exists"}, {" Castle ", "CASTLE exists"}, {"caf\u00e9", "CAF\u00c9 exists"}};
  WriteWorld("CASTLE", {});
  WriteWorld("CAF\u00c9", {});
  OpenMenu();
  for (auto [typed, message] : cases) {
    SCOPED_TRACE(typed);
    TypeName(typed);
    EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
    EXPECT_TRUE(ui.Active("errorText"));
    EXPECT_EQ(menu->errorText->text, message);
  }
  EXPECT_FALSE(fs::exists(storage::WorldFilePath("CASTLE1")));
}

TEST_F(WorldListTest, TheMenusWindowTitleIsTheAppsName) {
  engine.screen.title = "CASTLE \u2014 Quorvel Tools";
  OpenMenu();
  EXPECT_EQ(engine.screen.title, "Quorvel Tools");
}

// The hint appears only when the saved name differs from the typed one. "MY BASE" is already in
// its final form and gives no hint, and neither does an empty field; the blanks around the last
// name are dropped in the hint as well.
TEST_F(WorldListTest, ANameTypedInSmallLettersShowsTheNameItIsSavedAs) {
  const std::pair<const char*, const char*> cases[] = {
      {"My Base", "Saved as MY BASE"}, {"MY BASE", ""}, {" caf\u00e9 ", "Saved as CAF\u00c9"}, {"", ""}};
  OpenMenu();
  menu->NewClick();
  ui.Frames(1);
  for (auto [typed, hint] : cases) {
    SCOPED_TRACE(typed);
    menu->nameInput->set_text(typed);
    ui.Frames(1);
    EXPECT_EQ(ui.Find("nameHint")->GetComponent<platform::Text>()->text, hint);
  }
}

// Creating a world takes its name at once: its file and its lock exist
// from creation, so another run of the app that creates the same name
// before the first save is told that it exists, and cannot open it for
// editing.
TEST_F(WorldListTest, ANewWorldHasItsFileAndLockFromCreation) {
  OpenMenu();
  TypeName("castle");
  ASSERT_EQ(ActiveScene(), scenes::kPlannerScene);
  ASSERT_TRUE(fs::exists(storage::WorldFilePath("CASTLE"))) << "before any save";
  // The lock is tried from the same process, so this relies on FileLock refusing a second holder
  // even there, not just between processes.
  platform::FileLock otherRun;
  EXPECT_EQ(otherRun.Acquire(storage::WorldFilePath("CASTLE")), platform::FileLock::Outcome::HeldElsewhere);

  // The second engine shares the temporary home with the first, so it finds the CASTLE file just
  // made. OpenMenu works on the fixture's own engine, which is why its steps are repeated here.
  platform::Engine second;
  testsupport::UiDriver driver{second};
  second.screen = {1280, 800};
  scenes::RegisterScenes(second.scenes);
  second.scenes.LoadSceneNow(scenes::kMenuScene);
  driver.Frames(2);
  auto* m = driver.Find("Middle Panel")->GetComponent<Menu>();
  m->NewClick();
  m->nameInput->set_text("castle");
  m->SetName();
  driver.Frames(3);
  EXPECT_EQ(m->errorText->text, "CASTLE exists") << "the second run makes no world of another name";
  EXPECT_EQ(second.scenes.GetActiveScene().buildIndex(), scenes::kMenuScene);
}

TEST_F(WorldListTest, ANewWorldThatCannotBeWrittenSaysSoAndOpensNothing) {
  // A plain file is put where the data folder belongs, so the folder cannot be made and the write
  // fails. The parent has to exist first, or the stream could not create that file.
  fs::create_directories(storage::DataFolder().parent_path());
  std::ofstream(storage::DataFolder()) << "in the way";
  OpenMenu();
  TypeName("castle");
  EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
  EXPECT_TRUE(ui.Active("errorText"));
  EXPECT_EQ(menu->errorText->text, "CASTLE could not be created: not a directory.");
}

// The existing file is named in small letters while the typed name becomes WORLD1, so the two do
// not clash and a new world opens. This needs a file system that tells capitals from small
// letters.
TEST_F(WorldListTest, TheNameCheckIsExact) {
  WriteWorld("world1", {});
  OpenMenu();
  TypeName("world1");
  EXPECT_EQ(storage::WorldManager::Find()->world, "WORLD1");
}

TEST_F(WorldListTest, AnEmptyNameShowsTheErrorLineAndOpensNothing) {
  OpenMenu();
  TypeName("");
  EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
  EXPECT_TRUE(ui.Active("errorText"));
}

// Covers both kinds of slash, the two dot names and a control character. Each name gets an engine
// of its own, so an error line left by one name cannot satisfy the checks for the next.
TEST_F(WorldListTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
  for (std::string name : std::vector<std::string>{"../escape", "a/b", "a\\b", ".", "..", "tab\there"}) {
    SCOPED_TRACE(name);
    platform::Engine local;
    testsupport::UiDriver driver{local};
    local.screen = {1280, 800};
    scenes::RegisterScenes(local.scenes);
    local.scenes.LoadSceneNow(scenes::kMenuScene);
    driver.Frames(2);
    auto* m = driver.Find("Middle Panel")->GetComponent<Menu>();
    m->NewClick();
    m->nameInput->set_text(name);
    m->SetName();
    driver.Frames(3);
    EXPECT_EQ(local.scenes.GetActiveScene().buildIndex(), scenes::kMenuScene);
    EXPECT_TRUE(m->errorText->gameObject().activeSelf());
    EXPECT_NE(m->errorText->text.find("cannot"), std::string::npos) << m->errorText->text;
  }
}

// Opening the menu is what converts the file: the XML document moves to the old folder and a world
// file takes its place under the same name.
TEST_F(WorldListTest, ALegacyXmlWorldIsConvertedOnceAndMovedToOld) {
  fs::create_directories(storage::DataFolder());
  fs::copy_file(fs::path(QT_FIXTURES_DIR) / "worlds/town.xml", storage::DataFolder() / "TOWN.xml");
  OpenMenu();
  EXPECT_FALSE(fs::exists(storage::DataFolder() / "TOWN.xml"));
  EXPECT_TRUE(fs::exists(storage::OldFolder() / "TOWN.xml"));
  auto bytes = platform::ReadFile(storage::WorldFilePath("TOWN"));
  ASSERT_TRUE(bytes);
  auto world = storage::DecodeWorld(*bytes);
  ASSERT_TRUE(world.ok()) << world.error();
  // A decoded world is one of several forms. A converted one is a BlockList instead of WorldData,
  // and its first entry carries no position, so code that reads this form must cope with entries
  // that have none.
  auto* converted = std::get_if<storage::BlockList>(&world.value());
  ASSERT_NE(converted, nullptr) << "the converted form";
  ASSERT_FALSE(converted->list.empty());
  EXPECT_FALSE(converted->list[0].pos.has_value());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"TOWN"}));
}

// Sets up what a failed move leaves behind: a world file edited since, and the XML document still
// beside it. The world file must win, and the document must still be moved away so that it is not
// met again.
TEST_F(WorldListTest, AnXmlWorldWhoseMoveFailedNeverReplacesLaterEdits) {
  storage::WorldData edited;
  edited.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, 1, 1, 0});
  WriteWorld("TOWN", edited);
  fs::copy_file(fs::path(QT_FIXTURES_DIR) / "worlds/town.xml", storage::DataFolder() / "TOWN.xml");
  OpenMenu();
  auto world = storage::DecodeWorld(*platform::ReadFile(storage::WorldFilePath("TOWN")));
  ASSERT_TRUE(world.ok());
  EXPECT_EQ(std::get<storage::WorldData>(world.value()), edited);
  EXPECT_TRUE(fs::exists(storage::OldFolder() / "TOWN.xml"));
}

TEST_F(WorldListTest, DeletingAsksFirstAndKeepsRestorePoints) {
  WriteWorld("CASTLE", {});
  fs::create_directories(storage::RestorePointFolder());
  fs::path point = storage::RestorePointFolder() / "CASTLE_20240303_140509.qrv";
  // A single byte is enough here: the question is expected to speak of restore points because a
  // file with CASTLE's name is there, whatever it holds.
  ASSERT_TRUE(platform::WriteFileAtomic(point, std::vector<std::uint8_t>{1}));
  OpenMenu();
  auto* slot = menu->grid->GetChild(0)->gameObject().GetComponentInChildren<PlannerSlot>();
  slot->DeleteWorld();
  EXPECT_TRUE(menu->prompt->activeSelf());
  EXPECT_EQ(ui.Find("question")->GetComponent<platform::Text>()->text, "Delete CASTLE? Its restore points are kept.");
  menu->noBtn->onClick.Invoke();
  EXPECT_TRUE(fs::exists(storage::WorldFilePath("CASTLE")));
  // If No left its listener on the Yes button, the next question would add another, and one press
  // of Yes would then carry out the refused deletion too.
  EXPECT_EQ(menu->yesBtn->onClick.listenerCount(), 0);
  slot->DeleteWorld();
  menu->yesBtn->onClick.Invoke();
  ui.Frames(1);
  EXPECT_FALSE(fs::exists(storage::WorldFilePath("CASTLE")));
  EXPECT_TRUE(fs::exists(point));
  EXPECT_TRUE(Entries().empty());
  EXPECT_FALSE(menu->prompt->activeSelf());
}

// Each question is answered with No, so both worlds stay listed and the prompt is closed before
// the next one is asked. Only CASTLE has a file in the restore point folder, which decides between
// the two wordings.
TEST_F(WorldListTest, TheDeletePromptOfAWorldWithoutRestorePointsSaysItCannotBeBroughtBack) {
  WriteWorld("CASTLE", {});
  WriteWorld("TOWER", {});
  fs::create_directories(storage::RestorePointFolder());
  ASSERT_TRUE(platform::WriteFileAtomic(storage::RestorePointFolder() / "CASTLE_20240303_140509.qrv",
                                        storage::EncodeWorld(storage::WorldData{})));
  OpenMenu();
  const std::pair<const char*, const char*> cases[] = {
      {"CASTLE", "Delete CASTLE? Its restore points are kept."},
      {"TOWER", "Delete TOWER? It has no restore points, so it cannot be brought back."},
  };
  for (auto [world, question] : cases) {
    ui.Find(world)->GetComponentInChildren<PlannerSlot>()->DeleteWorld();
    EXPECT_EQ(ui.Find("question")->GetComponent<platform::Text>()->text, question);
    menu->noBtn->onClick.Invoke();
  }
}

TEST_F(WorldListTest, AnEmptyListSaysWhatToDoUntilAWorldIsListedAndAgainOnceTheLastIsDeleted) {
  OpenMenu();
  EXPECT_TRUE(ui.Active("emptyWorldsText")) << "no worlds yet";
  EXPECT_EQ(ui.Find("emptyWorldsText")->GetComponent<platform::Text>()->text,
            "No worlds yet. Press + New World to start one.");

  // The file is written behind the menu's back, so the scene is loaded again to have it listed.
  WriteWorld("CASTLE", {});
  OpenMenu();
  EXPECT_FALSE(ui.Active("emptyWorldsText")) << "a world is listed";

  auto* slot = menu->grid->GetChild(0)->gameObject().GetComponentInChildren<PlannerSlot>();
  slot->DeleteWorld();
  menu->yesBtn->onClick.Invoke();
  ui.Frames(2);
  EXPECT_TRUE(ui.Active("emptyWorldsText")) << "the last world was deleted";
}

// CURRENT carries its picture inside its own file. OLD is in the converted form, so its picture
// has to come from OLD.png in the legacy folder. The green and the red pixel show which source was
// used.
TEST_F(WorldListTest, EntriesShowTheStoredThumbnailOrTheLegacyOne) {
  storage::WorldData current;
  current.tempImg = TinyPng({10, 200, 30, 255});
  WriteWorld("CURRENT", current, 1);
  storage::BlockList converted;
  fs::create_directories(storage::DataFolder());
  ASSERT_TRUE(platform::WriteFileAtomic(storage::WorldFilePath("OLD"), storage::EncodeWorld(converted)));
  fs::create_directories(*storage::LegacyThumbnailFolder());
  ASSERT_TRUE(platform::WriteFileAtomic(*storage::LegacyThumbnailFolder() / "OLD.png", TinyPng({200, 10, 10, 255})));
  OpenMenu();
  // Pictures are not there as soon as the list opens, so frames run until both entries have one.
  testsupport::FramesUntil(engine, [&] { return Picture("CURRENT") && Picture("OLD"); });
  ASSERT_TRUE(Picture("CURRENT"));
  ASSERT_TRUE(Picture("OLD"));
  EXPECT_EQ(Picture("CURRENT")->texture->image().at(0, 0), (platform::Rgba8{10, 200, 30, 255}));
  EXPECT_EQ(Picture("OLD")->texture->image().at(0, 0), (platform::Rgba8{200, 10, 10, 255}))
      << "the converted form has no thumbnail of its own";
  // The legacy picture is only read; showing it must not move or remove it.
  EXPECT_TRUE(fs::exists(*storage::LegacyThumbnailFolder() / "OLD.png"));
}

TEST_F(WorldListTest, EntriesKeepTheirThumbnailAtTheSizeTheyShowIt) {
  // The picture has rows 0 to 539 nearly white and the rest blue. At 4:3, a copy 300 wide would be
  // 225 high, so the checks bound the width and compare the ratio instead of fixing one size.
  platform::Bitmap full(1440, 1080, {90, 140, 200, 255});
  for (int y = 0; y < 540; ++y)
    for (int x = 0; x < 1440; ++x) full.at(x, y) = {250, 250, 250, 255};
  storage::WorldData world;
  world.tempImg = platform::EncodeImage(full, platform::ImageFormat::Png);
  WriteWorld("BIG", world);
  OpenMenu();
  ASSERT_TRUE(testsupport::WaitFor([&] {
    ui.Frames(1);
    return Picture("BIG") != nullptr;
  }));
  const platform::Bitmap& shown = Picture("BIG")->texture->image();
  EXPECT_LE(shown.width(), 300);
  EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0 / 3.0, 0.02) << shown.width() << " x " << shown.height();
  // Row 0 is the bottom row. The samples lie five pixels in from the lower and upper edges, well
  // away from the middle, where scaling may blend the two colours. A picture turned upside down
  // would swap them.
  EXPECT_EQ(shown.at(5, 5), (platform::Rgba8{250, 250, 250, 255})) << "the bottom half stays the bottom half";
  EXPECT_EQ(shown.at(5, shown.height() - 5), (platform::Rgba8{90, 140, 200, 255}));
}

TEST_F(WorldListTest, ANewCustomFolderGetsTheExamplesOnce) {
  fs::create_directories(storage::DataFolder());
  OpenMenu();
  for (const char* file : {"Example.png", "Example1.png", "readme.txt"})
    EXPECT_TRUE(fs::exists(storage::CustomFolder() / file)) << file;
  auto readme = platform::ReadTextFile(storage::CustomFolder() / "readme.txt");
  ASSERT_TRUE(readme);
  EXPECT_NE(readme->find("32 x 32"), std::string::npos);
  EXPECT_EQ(readme->back(), '\n');
  // One example is removed while the folder stays. The next menu load must respect that, so a user
  // who deletes the examples does not get them back.
  fs::remove(storage::CustomFolder() / "Example.png");
  platform::Engine again;
  scenes::RegisterScenes(again.scenes);
  again.scenes.LoadSceneNow(scenes::kMenuScene);
  again.Frame(1.0 / 60);
  EXPECT_FALSE(fs::exists(storage::CustomFolder() / "Example.png")) << "an existing folder gets no examples";

  // The read-me follows another rule than the examples: it is written again whenever it is
  // missing, with the same text as the first time.
  fs::remove(storage::CustomFolder() / "readme.txt");
  again.scenes.LoadSceneNow(scenes::kMenuScene);
  again.Frame(1.0 / 60);
  EXPECT_EQ(platform::ReadTextFile(storage::CustomFolder() / "readme.txt"), readme) << "but its read-me comes back";
  EXPECT_FALSE(fs::exists(storage::CustomFolder() / "Example.png"));
}


// Only the entries in view are built, whatever the number of worlds; the
// scrolled content is sized for all of them, and scrolling brings the rest.
TEST_F(WorldListTest, OnlyTheRowsInViewAreBuilt) {
  fs::create_directories(storage::DataFolder());
  // The world is encoded once and the same bytes serve all 300 files. Each file is a minute older
  // than the one before, so W0 is first and W299 last.
  const auto bytes = storage::EncodeWorld(storage::WorldData{});
  constexpr int kWorlds = 300;
  for (int i = 0; i < kWorlds; ++i) {
    fs::path file = storage::WorldFilePath("W" + std::to_string(i));
    ASSERT_TRUE(platform::WriteFileAtomic(file, bytes));
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(i));
  }
  OpenMenu();
  ui.Frames(2);
  std::vector<std::string> shown = Entries();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.size(), 20u) << "the entries of the rows in view, not all " << kWorlds;
  EXPECT_EQ(shown.front(), "W0") << "newest first";
  auto* content = menu->grid->gameObject().GetComponent<platform::RectTransform>();
  // The bound is 220 x 300 / 4 = 16500, many times the height of the 800 pixel screen, so content
  // sized only for the entries that are built would fail here.
  EXPECT_GT(content->rect().height, 220.f * kWorlds / 4) << "room for every row";

  auto* scroll = menu->grid->parent()->gameObject().GetComponent<platform::ScrollRect>();
  // For the vertical position 1 is the top and 0 the bottom, so this jumps to the end without
  // passing the rows between.
  scroll->set_verticalNormalizedPosition(0);
  ui.Frames(2);
  shown = Entries();
  EXPECT_LE(shown.size(), 20u);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "W" + std::to_string(kWorlds - 1)) << "the oldest world at the end";
  auto* last = ui.Find(shown.back());
  ASSERT_NE(last, nullptr);
  const platform::Rect view = scroll->viewport.assigned()->ScreenRect();
  const platform::Rect entry = last->GetComponent<platform::RectTransform>()->ScreenRect();
  // One pixel of slack on either side allows for rounding in the layout.
  EXPECT_GE(entry.y, view.y - 1) << "and it is in view";
  EXPECT_LE(entry.yMax(), view.yMax() + 1);
}

// A bar that could not move would only look like a list with more below.
TEST_F(WorldListTest, AListThatFitsInItsViewShowsNoScrollBar) {
  OpenMenu();
  ui.Frames(2);
  auto* scroll = menu->grid->parent()->gameObject().GetComponent<platform::ScrollRect>();
  // The bar must exist and be hidden, so a missing bar does not pass as a hidden one.
  ASSERT_NE(scroll->verticalScrollbar.assigned(), nullptr);
  EXPECT_FALSE(scroll->verticalScrollbar.assigned()->gameObject().activeInHierarchy()) << "no worlds";
  storage::WorldData world;
  world.tempImg = TinyPng({10, 200, 30, 255});
  WriteWorld("ONE", world, 0);
  WriteWorld("TWO", world, 1);
  OpenMenu();
  ui.Frames(2);
  // The second OpenMenu loaded a new scene, so the scroll view is looked up again.
  scroll = menu->grid->parent()->gameObject().GetComponent<platform::ScrollRect>();
  EXPECT_FALSE(scroll->verticalScrollbar.assigned()->gameObject().activeInHierarchy()) << "two worlds";
}

// 200 worlds: a bar shows and drags where the view is, a wheel notch moves
// a row, Page Down and Page Up the rows in view, End and Home to either end;
// the next page's pictures are read before it scrolls in.
TEST_F(WorldListTest, TheListScrollsByRowsAndPagesAndShowsItsPicturesAsItsRowsComeIn) {
  constexpr int kWorlds = 200;
  storage::WorldData world;
  world.tempImg = TinyPng({10, 200, 30, 255});
  // Each world is an hour older than the one before, so the number in a name is also its place in
  // the list. The checks below rely on that.
  for (int i = 0; i < kWorlds; ++i) WriteWorld("W" + std::to_string(i), world, i);
  OpenMenu();
  ui.Frames(2);
  auto* scroll = menu->grid->parent()->gameObject().GetComponent<platform::ScrollRect>();
  auto* content = menu->grid->gameObject().GetComponent<platform::RectTransform>();
  auto* grid = menu->grid->gameObject().GetComponent<platform::GridLayoutGroup>();
  ASSERT_NE(scroll->verticalScrollbar.assigned(), nullptr);
  platform::Scrollbar& bar = *scroll->verticalScrollbar.assigned();
  EXPECT_TRUE(bar.gameObject().activeInHierarchy());
  EXPECT_LT(bar.size(), 0.1f) << "a small handle for a long list";
  const platform::Rect view = scroll->viewport.assigned()->ScreenRect();
  EXPECT_LE(view.xMax(), bar.gameObject().GetComponent<platform::RectTransform>()->ScreenRect().x + 0.5f) << "beside the entries";

  // A row is a cell plus the gap below it, and a page is the number of whole rows that fit. A view
  // 2.6 rows high thus moves by 2 rows, and the row cut off at the bottom is seen in full on the
  // next page.
  const float row = grid->cellSize.y + grid->spacing.y;
  const int rowsInView = int(std::floor(view.height / row));
  const float page = float(rowsInView) * row;
  const int perRow = grid->ColumnCount(content->rect().width, kWorlds);
  ASSERT_GT(rowsInView, 0);
  // The key is released for a frame as well, so that the next call counts as a new press.
  const auto key = [&](platform::KeyCode code) {
    engine.input.SetKey(code, true);
    ui.Frames(1);
    engine.input.SetKey(code, false);
    ui.Frames(1);
  };
  // Whether every entry whose rectangle reaches into the view shows its picture.
  const auto inViewPictured = [&] {
    int seen = 0;
    for (int i = 0; i < kWorlds; ++i) {
      auto* entry = ui.Find("W" + std::to_string(i));
      if (!entry) continue;
      const platform::Rect r = entry->GetComponent<platform::RectTransform>()->ScreenRect();
      // Entries outside the view, or only touching its edge, are built ahead of time and may still
      // lack a picture, so they are not judged.
      if (r.yMax() <= view.y || r.y >= view.yMax()) continue;
      if (!Picture("W" + std::to_string(i))) return false;
      ++seen;
    }
    // Without this, a view with no entries at all would pass.
    return seen > 0;
  };

  // The pointer is put over the middle of the list first, because the wheel acts on what lies
  // under it. A negative notch moves down the list, a positive one back up.
  ui.PointAt({view.x + view.width / 2, view.y + view.height / 2});
  engine.input.AddWheel({0, -1});
  ui.Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, row) << "one notch, one row";
  engine.input.AddWheel({0, 1});
  ui.Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

  // The rows a page down shows, the last one in part, are read meanwhile.
  const auto nextPageRead = [&] {
    // With 2 rows in view and 4 worlds a row this asks for (2 x 2 + 1) x 4 = 20 pictures: 8 for
    // the first page, 8 for the next and 4 for the row shown in part.
    for (int i = 0; i < (2 * rowsInView + 1) * perRow; ++i)
      if (!Picture("W" + std::to_string(i))) return false;
    return true;
  };
  ASSERT_TRUE(testsupport::FramesUntil(engine, nextPageRead)) << "the next page is read while the first page shows";
  key(platform::KeyCode::PageDown);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, page);
  EXPECT_TRUE(inViewPictured()) << "the page that scrolled in shows its pictures in its first frame";
  key(platform::KeyCode::PageUp);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

  key(platform::KeyCode::End);
  EXPECT_FLOAT_EQ(bar.value(), 0.f) << "the bar at the end";
  ASSERT_NE(ui.Find("W" + std::to_string(kWorlds - 1)), nullptr) << "the oldest world in view";
  key(platform::KeyCode::Home);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_NE(ui.Find("W0"), nullptr);
  // With 2 rows in view and 4 worlds a row the limit is (3 x 2 + 2) x 4 = 32 entries out of 200:
  // the page in view, one on either side, and two more rows for those cut by an edge. Having gone
  // to the end and back, the list must also have let go of the entries there.
  EXPECT_LE(Entries().size(), std::size_t((3 * rowsInView + 2) * perRow)) << "a page either side of the view, not every world";

  bar.set_value(0.5f);
  ui.Frames(2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.01f) << "dragging the bar scrolls the list";
}

TEST_F(WorldListTest, DeletingAWorldBringsTheNextOnesUp) {
  fs::create_directories(storage::DataFolder());
  // Forty worlds are more than the view holds, so the list has to build an entry that was not
  // there before when the others move up.
  for (int i = 0; i < 40; ++i) WriteWorld("W" + std::to_string(i), {}, i);
  OpenMenu();
  ui.Frames(2);
  auto* slot = ui.Find("W0")->GetComponentInChildren<PlannerSlot>();
  slot->DeleteWorld();
  menu->yesBtn->onClick.Invoke();
  ui.Frames(2);
  std::vector<std::string> shown = Entries();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "W1");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "W0"), 0);
  EXPECT_FALSE(fs::exists(storage::WorldFilePath("W0")));
}


// On phones the list is one row scrolling sideways, and again only the
// entries in view are built.
TEST_F(WorldListTest, OnPhonesOnlyTheColumnsInViewAreBuilt) {
  // Set before the menu is opened, since the layout of the list depends on it.
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  fs::create_directories(storage::DataFolder());
  constexpr int kWorlds = 60;
  for (int i = 0; i < kWorlds; ++i) WriteWorld("W" + std::to_string(i), {}, i);
  OpenMenu();
  ui.Frames(2);
  std::vector<std::string> shown = Entries();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.size(), 12u);
  EXPECT_EQ(shown.front(), "W0");
  auto* scroll = menu->grid->parent()->gameObject().GetComponent<platform::ScrollRect>();
  // Sideways the end is 1, unlike the vertical position, where the end is 0.
  scroll->set_horizontalNormalizedPosition(1);
  ui.Frames(2);
  shown = Entries();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.size(), 12u);
  EXPECT_EQ(shown.back(), "W" + std::to_string(kWorlds - 1));
  const platform::Rect view = scroll->viewport.assigned()->ScreenRect();
  const platform::Rect entry = ui.Find(shown.back())->GetComponent<platform::RectTransform>()->ScreenRect();
  EXPECT_GE(entry.x, view.x - 1);
  EXPECT_LE(entry.xMax(), view.xMax() + 1);
  // The platform setting is shared by the whole process, so it is put back for the tests that run
  // after this one.
  platform::Application::ResetPlatformForTesting();
}

// The refused name leaves the menu scene open, which is what lets the second name be typed into
// the same menu. Blanks alone count as no name once they are trimmed.
TEST_F(WorldListTest, BlanksAroundATypedNameAreTrimmedAndABlankNameIsRefused) {
  OpenMenu();
  TypeName("   ");
  EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
  EXPECT_TRUE(ui.Active("errorText"));
  EXPECT_EQ(menu->errorText->text, "Please type a name for the world.");
  TypeName("  castle  ");
  EXPECT_EQ(storage::WorldManager::Find()->world, "CASTLE");
}

TEST_F(WorldListTest, ANameTooLongForItsRestorePointsIsRefused) {
  // The limit is counted in bytes. One byte over is refused for its length; exactly at the limit
  // the name passes that check and is refused only because the world exists; one byte shorter is
  // free and opens.
  const std::string longest(storage::kMostWorldNameBytes, 'A');
  WriteWorld(longest, {});
  OpenMenu();
  TypeName(longest + "A");
  EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
  EXPECT_NE(menu->errorText->text.find("too long"), std::string::npos) << menu->errorText->text;
  TypeName(longest);
  EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
  EXPECT_EQ(menu->errorText->text, longest + " exists");
  TypeName(longest.substr(1));
  EXPECT_EQ(storage::WorldManager::Find()->world, longest.substr(1));
}

TEST_F(WorldListTest, TheWorldListTellsOfPartlyConvertedWorldsAndRecoveredCopies) {
  fs::create_directories(storage::DataFolder());
  std::string document = platform::ReadTextFile(fs::path(QT_FIXTURES_DIR) / "worlds/town.xml").value();
  // Putting an x before the number in the last zIndex makes that one entry unreadable. The other
  // two still convert, which gives the "2 of 3" in the note.
  auto last = document.rfind("<zIndex>");
  document.replace(last, std::string("<zIndex>").size(), "<zIndex>x");
  ASSERT_TRUE(platform::WriteTextFileAtomic(storage::DataFolder() / "TOWN.xml", document));
  fs::create_directories(storage::RecoveredFolder());
  // The recovered copy lies in its own folder, so it is named in the notes but must not appear as
  // a world in the list.
  ASSERT_TRUE(platform::WriteFileAtomic(storage::RecoveredFolder() / "CASTLE_20240303_140509.qrv", storage::EncodeWorld(storage::WorldData{})));
  OpenMenu();
  EXPECT_TRUE(ui.Active("worldNotes"));
  EXPECT_NE(menu->notes->text.find("TOWN was converted from an old file; 2 of 3 entries could be read."), std::string::npos)
      << menu->notes->text;
  EXPECT_NE(menu->notes->text.find("CASTLE_20240303_140509.qrv"), std::string::npos) << menu->notes->text;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"TOWN"}));
}

// Such names are refused when typed, yet files on disk can carry them, so they must still be
// listed and deletable. The loop takes the first entry each time and needs the deleted one gone
// after a single frame. No note may appear, as it would mean that a deletion was reported as
// failed.
TEST_F(WorldListTest, AWorldWithAnOddNameIsDeletedFromTheList) {
  WriteWorld("tab\there", {});
  WriteWorld("..", {});
  OpenMenu();
  while (!Entries().empty()) {
    auto* slot = menu->grid->GetChild(0)->gameObject().GetComponentInChildren<PlannerSlot>();
    slot->DeleteWorld();
    menu->yesBtn->onClick.Invoke();
    ui.Frames(1);
  }
  EXPECT_FALSE(fs::exists(storage::WorldFilePath("tab\there")));
  EXPECT_FALSE(fs::exists(storage::WorldFilePath("..")));
  EXPECT_FALSE(ui.Active("worldNotes"));
}

TEST_F(WorldListTest, HostileFilesNeitherHangTheMenuNorKeepItFromQuitting) {
  fs::create_directories(storage::DataFolder());
  ASSERT_TRUE(platform::WriteFileAtomic(storage::WorldFilePath("OLD"), storage::EncodeWorld(storage::BlockList{})));
  fs::create_directories(*storage::LegacyThumbnailFolder());
  // Opening a named pipe for reading waits until something writes to it, and reading /dev/zero
  // never reaches an end. Reading either like an ordinary file would block for good.
  ASSERT_EQ(::mkfifo((*storage::LegacyThumbnailFolder() / "OLD.png").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", storage::WorldFilePath("ZERO").c_str()), 0);
  // Runs in a child process with a limit of 20 seconds, so a hang fails this test instead of
  // stopping the whole run.
  auto outcome = testsupport::RunInChild(
      [] {
        platform::Resources::SetRoot(QT_RESOURCES_DIR);
        // The engine lives in an inner block, so it is torn down before the result is returned and
        // the time limit covers quitting as well. OLD must be listed even though its picture is a
        // pipe, while the endless ZERO is left out.
        bool listed = false;
        {
          platform::Engine engine;
          testsupport::UiDriver driver{engine};
          engine.screen = {1280, 800};
          scenes::RegisterScenes(engine.scenes);
          engine.scenes.LoadSceneNow(scenes::kMenuScene);
          driver.Frames(2);
          driver.Click("plannerBtn");
          driver.Seconds(1);
          listed = driver.Find("OLD") && !driver.Find("ZERO");
        }
        return listed;
      },
      false, std::chrono::seconds(20));
  EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed) << testsupport::Describe(outcome);
}

}  // namespace
}  // namespace shell
