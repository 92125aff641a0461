// The live record of the key bindings: loading from the preferences, one
// record for the run, surviving scene loads, writing on assignment.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/paths.h"
#include "platform/services/player_prefs.h"
#include "support/temp_home.h"
#include "tools/hotkeys.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::KeyCode;
using platform::PlayerPrefs;

// Each test plays one or more runs of the app over the same temporary home. The engine is one run;
// the preferences file is what passes from one run to the next, while Hotkeys::hotkeys points to
// the live record of the current run.
class HotkeysRecordTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0 / 60);
  }
  // Ends the run and starts a new one, as closing and opening the app does.
  void Restart() {
    // The old engine has to be gone before the new one is built. Assigning alone would construct
    // the second while the first still existed.
    engine.reset();
    engine = std::make_unique<platform::Engine>();
  }
  // The frame lets the new component start up, so the caller sees its keys already read. A record
  // that would remove itself must not be made this way, as the returned pointer would dangle.
  Hotkeys* StartRecord() {
    auto* record = GameObject::Create("Hotkeys")->AddComponent<Hotkeys>();
    Step();
    return record;
  }
  std::filesystem::path PrefsFile() const { return platform::Paths::ConfigFolder() / PlayerPrefs::kFileName; }

  // Comes before the engine so that the folder outlives the engine's shutdown.
  testsupport::TempHome home;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};

// Defaults are used without being stored. The check after the restart shows that ending the run
// does not write them either.
TEST_F(HotkeysRecordTest, FirstRunTakesTheDefaultsAndLeavesThePreferencesEmpty) {
  Hotkeys* record = StartRecord();
  ASSERT_EQ(Hotkeys::hotkeys, record);
  const KeyBindings defaults = DefaultBindings();
  for (const BindingInfo& binding : BindingTable()) {
    EXPECT_EQ(record->KeyOf(binding), defaults.*binding.key) << binding.name;
    EXPECT_FALSE(PlayerPrefs::HasKey(binding.prefKey)) << binding.prefKey;
  }
  EXPECT_EQ(record->zoomIn, KeyCode::Equals);
  EXPECT_EQ(record->undo, KeyCode::None);
  Restart();
  EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
}

// The file is checked before the restart, so the write cannot have come from the shutdown. Ending
// the run clears the live pointer, and it stays null until the next record starts.
TEST_F(HotkeysRecordTest, AnAssignmentIsStoredAtOnceAndReadByTheNextRun) {
  StartRecord()->Assign(*FindBinding("zoomIn"), KeyCode::Z);
  EXPECT_EQ(PlayerPrefs::GetString("zoomInKey"), "Z");
  EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
  Restart();
  EXPECT_EQ(Hotkeys::hotkeys, nullptr);
  Hotkeys* next = StartRecord();
  EXPECT_EQ(next->zoomIn, KeyCode::Z);
  EXPECT_EQ(next->zoomOut, KeyCode::Minus);
}

TEST_F(HotkeysRecordTest, ALaterRecordRemovesItselfAndTheLiveOneKeepsItsKeys) {
  Hotkeys* live = StartRecord();
  live->move = KeyCode::K;  // in memory only: a new reading would say M
  GameObject* second = GameObject::Create("Hotkeys");
  // A Ref tests false once its target is destroyed, where a raw pointer could not be asked.
  platform::Ref<Hotkeys> duplicate(second->AddComponent<Hotkeys>());
  platform::Ref<GameObject> secondObject(second);
  Step();
  EXPECT_EQ(Hotkeys::hotkeys, live);
  EXPECT_EQ(live->move, KeyCode::K);
  EXPECT_FALSE(duplicate);
  EXPECT_FALSE(secondObject);
}

// The second component on the object is what makes the difference: the extra record goes, but the
// object stays for the other component.
TEST_F(HotkeysRecordTest, ADuplicateSharingAnObjectTakesOnlyItself) {
  Hotkeys* live = StartRecord();
  GameObject* shared = GameObject::Create("Shared");
  shared->AddComponent<platform::Component>();
  platform::Ref<Hotkeys> duplicate(shared->AddComponent<Hotkeys>());
  platform::Ref<GameObject> sharedObject(shared);
  Step();
  EXPECT_EQ(Hotkeys::hotkeys, live);
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(sharedObject);
}

TEST_F(HotkeysRecordTest, TheLiveRecordOutlivesSceneChanges) {
  // The scene makes a Hotkeys object of its own, so loading it brings in a second record that has
  // to give way to the live one.
  engine->scenes.Register(0, "menu", [](platform::Scene&) { GameObject::Create("Hotkeys")->AddComponent<Hotkeys>(); });
  Hotkeys* live = StartRecord();
  platform::Ref<Hotkeys> alive(live);
  live->render = KeyCode::F5;
  engine->scenes.LoadScene(0);
  Step(3);
  ASSERT_TRUE(alive);
  EXPECT_EQ(Hotkeys::hotkeys, live);
  EXPECT_EQ(live->render, KeyCode::F5);
  EXPECT_EQ(GameObject::Find("Hotkeys"), &live->gameObject());
}

// zoomOut and move come before gridToggle in the table and keep their stored and default keys.
// stats comes after it, so its valid T is not used in this run. The bad text stays in the
// preferences as it was.
TEST_F(HotkeysRecordTest, AStoredTextThatIsNoKeyNameUnbindsItAndTheRestForTheRun) {
  PlayerPrefs::SetString("zoomOutKey", "Q");
  PlayerPrefs::SetString("gridToggleKey", "Grid please");
  PlayerPrefs::SetString("statsKey", "T");
  Hotkeys* record = StartRecord();
  EXPECT_EQ(record->zoomOut, KeyCode::Q);
  EXPECT_EQ(record->move, KeyCode::M);
  EXPECT_EQ(record->gridToggle, KeyCode::None);
  EXPECT_EQ(record->render, KeyCode::None);
  EXPECT_EQ(record->stats, KeyCode::None);
  EXPECT_EQ(record->alt6, KeyCode::None);
  EXPECT_EQ(PlayerPrefs::GetString("gridToggleKey"), "Grid please");
}

// Current takes a pointer to member and answers None when no record is live, so callers need no
// null check of their own.
TEST_F(HotkeysRecordTest, WithoutALiveRecordEveryBindingReadsNone) {
  EXPECT_EQ(Hotkeys::Current(&KeyBindings::zoomIn), KeyCode::None);
  StartRecord();
  EXPECT_EQ(Hotkeys::Current(&KeyBindings::zoomIn), KeyCode::Equals);
}

}  // namespace
}  // namespace tools
