/*
 * These tests check the clearing of the whole world: opening the confirmation panel by button or
 * key, answering it, and undoing the result. The basic fixture builds a small interface over the
 * planner and clicks it by screen pixel, so presses go through the same event path that keeps them
 * from reaching the grid. A second fixture adds a world keeper, with which the clear waits until a
 * restore point has been written by a background job. There the thumbnail holds the job back until
 * the test releases it, which lets the test look at the frames in between.
 */
#include <gtest/gtest.h>

#include "placement/clearer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "placement/world_hooks.h"
#include "placement/xml_manager.h"
#include "storage/data_folder.h"
#include "support/shown_frames.h"
#include "support/temp_home.h"
#include "support/wait_for.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "planner_fixture.h"

namespace placement::testing {
namespace {

using platform::GameObject;
using platform::KeyCode;
using platform::Vector2;
using storage::ItemType;

// The planner with a clear button in the lower left corner and the
// confirmation panel: a full-screen shade, the dialog box in the middle of
// the screen with "yes" and "no" inside it.
class ClearerTest : public PlannerTest {
 protected:
  // The panel is hidden and every reference of the clearer is filled in before the final Step, the
  // first frame in which the clearer runs. The yes and no buttons are children of the panel, so
  // hiding it hides them as well.
  ClearerTest() {
    GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    clearBtn = AddButton(*canvas, "btn", {40, 40}, {60, 40});
    search = Element(*canvas, "searchField", {200, 40}, {120, 30})->AddComponent<platform::InputField>();
    panel = Element(*canvas, "panel", {640, 400}, {1280, 800});
    panel->AddComponent<platform::Image>()->color = {0, 0, 0, 0.5f};
    auto* box = Element(*panel, "prompt", {640, 400}, {300, 200});
    box->AddComponent<platform::Image>();
    yes = AddButton(*panel, "yesBtn", {580, 360}, {80, 40});
    no = AddButton(*panel, "noBtn", {700, 360}, {80, 40});
    panel->SetActive(false);

    clearer = GameObject::Create("Clearer")->AddComponent<Clearer>();
    clearer->btn = clearBtn;
    clearer->placeholder = root;
    clearer->searchField = search;
    clearer->yesBtn = yes;
    clearer->noBtn = no;
    clearer->panel = panel;
    clearer->prompt = box->GetComponent<platform::RectTransform>();
    clearer->undoRedo = undo;
    Step();
  }

  // An element anchored at the screen's lower left, centred on `centre` (pixels).
  static GameObject* Element(GameObject& parent, const char* name, Vector2 centre, Vector2 size) {
    auto* object = GameObject::Create(name, &parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's size in pixels and does not
    // depend on the parent's size.
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Positions are given in screen pixels but stored relative to the parent, so the parent's
    // corner is subtracted. The panel is 1280 by 800 around (640, 400), which puts its corner at
    // (0, 0) and leaves its children's numbers unchanged. The canvas is skipped as it covers the
    // screen itself.
    if (auto* parentRect = parent.GetComponent<platform::RectTransform>(); parentRect && !parent.GetComponent<platform::Canvas>()) {
      platform::Rect r = parentRect->ScreenRect();
      centre = centre - Vector2{r.x, r.y};
    }
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return object;
  }
  static platform::Button* AddButton(GameObject& parent, const char* name, Vector2 centre, Vector2 size) {
    auto* object = Element(parent, name, centre, size);
    object->AddComponent<platform::Image>();
    return object->AddComponent<platform::Button>();
  }
  // Press and release each get a frame of their own, so that the event system sees a complete
  // click.
  void ClickScreen(Vector2 pixel) {
    engine.input.SetMousePosition(pixel);
    Press(kPrimary);
    Step();
    Release(kPrimary);
    Step();
  }
  // The pictures must be registered before the lantern is taken into the hand. The result is three
  // items in three undo steps, two of them lanterns with a glow object. The ASSERT leaves only
  // this helper, and the calling test would go on.
  void Fill() {
    pictures.AddAll({"Planner/Specials/Oil Lantern", "Lantern Glow"});
    Click({1, 1});
    Hand("Oil Lantern", ItemType::Specials);
    Click({2, 1});
    Click({2, 2});
    ASSERT_EQ(PlacedCount(), 3);
  }

  platform::Button* clearBtn = nullptr;
  platform::Button* yes = nullptr;
  platform::Button* no = nullptr;
  platform::InputField* search = nullptr;
  GameObject* panel = nullptr;
  Clearer* clearer = nullptr;
};

// Every object below the root, glows included.
int ObjectsBelow(const GameObject& root) {
  int count = 0;
  const auto& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) count += 1 + ObjectsBelow(t.GetChild(i)->gameObject());
  return count;
}

TEST_F(ClearerTest, YesDestroysEveryPlacedItemWithItsGlowAsOneUndoStep) {
  Fill();
  const int objects = ObjectsBelow(*root);
  const int steps = undo->UndoCount();
  ClickScreen({40, 40});
  ASSERT_TRUE(panel->activeSelf());
  ClickScreen({580, 360});
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_EQ(ObjectsBelow(*root), 0);
  ASSERT_EQ(undo->UndoCount(), steps + 1);
  EXPECT_EQ(undo->undoTracker().back().Description(), "clear, 3 items");

  undo->ActionUndo();
  Step();
  EXPECT_EQ(NamesAt({1, 1}), (std::vector<std::string>{"Soil Block"}));
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Oil Lantern"}));
  EXPECT_EQ(ObjectsBelow(*root), objects) << "the lanterns' glows come back with them";
  undo->ActionRedo();
  Step();
  EXPECT_EQ(ObjectsBelow(*root), 0);
  // The first undo brings back the three items after the redo, and the second takes away the
  // lantern of the last click, leaving two.
  undo->ActionUndo();
  undo->ActionUndo();
  Step();
  EXPECT_EQ(PlacedCount(), 2) << "the step before the clear is the last click";
}

TEST_F(ClearerTest, NoClosesThePanelAndKeepsTheWorld) {
  Fill();
  ClickScreen({40, 40});
  ClickScreen({700, 360});
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(PlacedCount(), 3);
}

// The same key is pressed twice, first with the search field focused and then without, so the
// focus is the only difference. A Step follows each change of focus to let it take effect.
TEST_F(ClearerTest, KeyNOpensThePanelUnlessTheSearchTakesText) {
  search->ActivateInputField();
  Step();
  ASSERT_TRUE(search->isFocused());
  PressKeys({KeyCode::N});
  EXPECT_FALSE(panel->activeSelf());
  search->DeactivateInputField();
  Step();
  PressKeys({KeyCode::N});
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ClearerTest, PressOutsideTheDialogClosesThePanelAndAPressOnItKeepsIt) {
  PressKeys({KeyCode::N});
  // The box covers x from 490 to 790 and y from 300 to 500. This point is inside it but above both
  // buttons, whereas (400, 700) meets only the shade.
  ClickScreen({640, 450});
  EXPECT_TRUE(panel->activeSelf()) << "a press on the dialog box";
  ClickScreen({400, 700});
  EXPECT_FALSE(panel->activeSelf());
}

// The first click opens the panel and the second closes it by hitting the shade; neither may also
// reach the grid. Only the third, at the same pixel as the second, finds nothing in the way.
TEST_F(ClearerTest, NothingIsPlacedThroughTheInterface) {
  ClickScreen({40, 40});
  EXPECT_EQ(PlacedCount(), 0) << "the clear button was pressed, not the grid";
  ClickScreen({400, 700});
  EXPECT_EQ(PlacedCount(), 0) << "the panel's shade covers the grid";
  ClickScreen({400, 700});
  EXPECT_EQ(PlacedCount(), 1) << "with the panel gone the grid takes the press";
}

// A thumbnail whose drawing, on the restore point's job, waits until the
// test lets it go on (or the time limit passes).
class HeldThumbnail final : public ThumbnailSource {
 public:
  // Returns at once with a function that does the waiting, so the frame asking for the thumbnail
  // is not held up. The function keeps a pointer to this object, which therefore has to outlive
  // the job.
  TakenThumbnail MakeThumbnail() override {
    return {[this] {
      std::unique_lock lock(mutex_);
      // The predicate covers a release that came before the wait began as well as spurious
      // wakeups. The time limit keeps a failing test from hanging.
      letGo_.wait_for(lock, testsupport::kThreadLimit, [this] { return released_; });
      drawn = true;
      return std::vector<std::uint8_t>{1, 2, 3};
    }};
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    letGo_.notify_all();
  }
  std::atomic<bool> drawn = false;

 private:
  std::mutex mutex_;
  std::condition_variable letGo_;
  bool released_ = false;
};

// The clear in a window, with the world keeper that writes its restore point.
class ClearerInAWindowTest : public ClearerTest {
 protected:
  // The basic fixture has already run a frame by now. The keeper is disabled, so it serves only
  // the calls the clearer makes to it, and it gets the held thumbnail before any restore point can
  // be requested.
  ClearerInAWindowTest() {
    engine.SetService<platform::Backend>(std::make_shared<testsupport::ShownFrames>());
    keeper = GameObject::Create(kSaveManagerName)->AddComponent<XMLManager>();
    keeper->set_enabled(false);
    keeper->placement = root;
    keeper->world = "CLEARED";
    keeper->autoSave = GameObject::Create("autoSave")->AddComponent<platform::Text>();
    keeper->exporter = &thumbnail;
    clearer->xml = keeper;
  }
  // Releases the thumbnail before the members are destroyed, so a test that ended early does not
  // leave the job waiting for its time limit.
  ~ClearerInAWindowTest() override { thumbnail.Release(); }

  int RestorePoints() const {
    int count = 0;
    // With an error code, a folder that does not exist yet gives an empty range and a count of 0
    // instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(storage::RestorePointFolder(), ec))
      count += entry.path().filename().string().starts_with("CLEARED_");
    return count;
  }

  testsupport::TempHome home;
  HeldThumbnail thumbnail;
  XMLManager* keeper = nullptr;
};

// The thumbnail stays held over the first frames, which proves that Yes neither blocks nor clears
// early. The second Yes arrives while the first is still pending and must be ignored: one restore
// point and one new undo step are expected.
TEST_F(ClearerInAWindowTest, TheRestorePointIsWrittenWhileFramesGoOnAndTheWorldIsClearedOnceItIs) {
  Fill();
  const int steps = undo->UndoCount();
  clearer->Yes();
  EXPECT_FALSE(thumbnail.drawn) << "the frame that said yes waited for the restore point";
  Step();
  EXPECT_EQ(PlacedCount(), 3) << "nothing is cleared before its restore point is written";
  clearer->Yes();
  thumbnail.Release();
  ASSERT_TRUE(testsupport::FramesUntil(engine, [&] { return PlacedCount() == 0; }));
  EXPECT_EQ(RestorePoints(), 1);
  EXPECT_EQ(undo->UndoCount(), steps + 1) << "the second yes cleared nothing more";
  EXPECT_EQ(undo->undoTracker().back().Description(), "clear, 3 items");
}

TEST_F(ClearerInAWindowTest, WithoutARestorePointTheWorldStaysAndTheNoticeSaysWhy) {
  Fill();
  const std::filesystem::path points = storage::RestorePointFolder();
  std::filesystem::create_directories(points.parent_path());
  // An ordinary file at the folder's path makes writing the restore point fail. Its parent has to
  // exist first, or the file itself could not be created.
  std::ofstream(points) << "a file where the folder should be";
  thumbnail.Release();
  clearer->Yes();
  ASSERT_TRUE(testsupport::FramesUntil(engine, [&] { return !keeper->autoSave->text.empty(); }));
  // A result of 0 from rfind with start position 0 means that the text begins with this sentence;
  // whatever follows it may vary.
  EXPECT_EQ(keeper->autoSave->text.rfind("The world was not cleared: a restore point could not be written first.", 0), 0u)
      << keeper->autoSave->text;
  // Runs more frames after the notice, so that a clear arriving late would still be caught.
  Step(2);
  EXPECT_EQ(PlacedCount(), 3);
}

}  // namespace
}  // namespace placement::testing
