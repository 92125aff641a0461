#include <gtest/gtest.h>

#include "placement/clearer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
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
    rect->anchorMin = rect->anchorMax = {0, 0};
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
  void ClickScreen(Vector2 pixel) {
    engine.input.SetMousePosition(pixel);
    Press(kPrimary);
    Step();
    Release(kPrimary);
    Step();
  }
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
  ClickScreen({640, 450});
  EXPECT_TRUE(panel->activeSelf()) << "a press on the dialog box";
  ClickScreen({400, 700});
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ClearerTest, NothingIsPlacedThroughTheInterface) {
  ClickScreen({40, 40});
  EXPECT_EQ(PlacedCount(), 0) << "the clear button was pressed, not the grid";
  ClickScreen({400, 700});
  EXPECT_EQ(PlacedCount(), 0) << "the panel's shade covers the grid";
  ClickScreen({400, 700});
  EXPECT_EQ(PlacedCount(), 1) << "with the panel gone the grid takes the press";
}

}  // namespace
}  // namespace placement::testing
