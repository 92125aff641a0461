/*
 * Checks which element the pointer hits, which button a press belongs to, how listeners are
 * called, and which input events a frame carries. Input is written to the engine, and the event
 * system turns it into hits, clicks and events when a frame runs, so a change of input is followed
 * by Frame before its effect is read. A helper sets up the canvas and places buttons by their
 * centres. The listener tests at UiEvent level need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// A 1280 x 800 screen with one canvas at one pixel per unit and an event system.
struct Screen {
  // Keeps a reference, so the Engine must be declared before the Screen and outlive it.
  explicit Screen(Engine& e) : engine(e) {
    engine.screen = {1280, 800};
    canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
  }
  Transform* root() { return &canvas->transform(); }
  // Buttons are 100 x 40, so a centre of (200, 200) covers 150 to 250 by 180 to 220. Without a
  // parent the button goes on the canvas; with one, the centre is measured from that parent's
  // lower left corner.
  Button* ButtonAt(const char* name, Vector2 centre, Transform* parent = nullptr) {
    Button* b = ui.CreateButton(name, parent ? parent : root(), name);
    UiFactory::Place(*b->rectTransform(), {0, 0}, centre - Vector2{50, 20}, {100, 40});
    return b;
  }
  void Frame() { engine.Frame(1.0 / 60); }
  void MoveTo(Vector2 p) {
    engine.input.SetMousePosition(p);
    Frame();
  }
  // Press and release take a frame each, since a frame sees just the state that was set last.
  void Click(Vector2 p) {
    engine.input.SetMousePosition(p);
    engine.input.SetMouseButton(0, true);
    Frame();
    engine.input.SetMouseButton(0, false);
    Frame();
  }
  Engine& engine;
  UiFactory ui;
  Canvas* canvas = nullptr;
};

// Keeps the order of the hits, which is what the tests compare.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.gameObject->name());
  return out;
}

TEST(UiRaycast, ListsHitsTopmostFirstAndSkipsWhatCannotBeHit) {
  Engine engine;
  Screen s(engine);
  s.ButtonAt("Under", {200, 200});
  s.ButtonAt("Over", {220, 200});
  Button* hidden = s.ButtonAt("Hidden", {200, 200});
  hidden->gameObject().SetActive(false);
  Image* glass = s.ui.CreatePanel("Glass", s.root(), Color::Clear());
  glass->raycastTarget = false;
  s.Frame();
  // The point lies in both visible buttons, and the later sibling comes first. The inactive button
  // and the panel that is no raycast target are missing, and so are the buttons' labels.
  EXPECT_EQ(Names(EventSystem::current()->RaycastAll({210, 200})), (std::vector<std::string>{"Over", "Under"}));
  EXPECT_TRUE(EventSystem::current()->RaycastAll({600, 600}).empty());
}

TEST(UiRaycast, HigherSortingOrderComesFirstWhateverTheCreationOrder) {
  Engine engine;
  Screen s(engine);
  // The last argument is the sorting order. The button on this canvas is made before the one
  // below, so creation order alone would put it second.
  Canvas* top = s.ui.CreateCanvas("Top", {}, 0, 5);
  s.ButtonAt("OnTop", {200, 200}, &top->transform());
  s.ButtonAt("Below", {200, 200});
  s.Frame();
  EXPECT_EQ(Names(EventSystem::current()->RaycastAll({200, 200})), (std::vector<std::string>{"OnTop", "Below"}));
}

TEST(UiRaycast, MaskedPartsOfAChildAreNotHit) {
  Engine engine;
  Screen s(engine);
  Image* frame = s.ui.CreatePanel("Frame", s.root(), Color::White());
  UiFactory::Place(*frame->rectTransform(), {0, 0}, {100, 100}, {100, 100});
  // The frame is no target itself, so any hit must come from its child.
  frame->raycastTarget = false;
  frame->gameObject().AddComponent<RectMask2D>();
  Image* wide = s.ui.CreatePanel("Wide", &frame->transform(), Color::White());
  UiFactory::Place(*wide->rectTransform(), {0, 0}, {0, 0}, {300, 100});
  s.Frame();
  EXPECT_EQ(Names(EventSystem::current()->RaycastAll({150, 150})), (std::vector<std::string>{"Wide"}));
  // The child spans x 100 to 400, but the mask ends at 200, so x = 250 is inside the child and
  // still not hit.
  EXPECT_TRUE(EventSystem::current()->RaycastAll({250, 150}).empty());
}

TEST(UiRaycast, PointerOverInterfaceFollowsTheMouse) {
  Engine engine;
  Screen s(engine);
  s.ButtonAt("B", {200, 200});
  s.MoveTo({200, 200});
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  s.MoveTo({900, 600});
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

// The two numbers are the clicks expected on each button after one click on the spot they share.
struct BlockCase {
  bool topInteractable;
  int expectedTop, expectedBottom;
};

class ClickRouting : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ClickRouting, GoesToTheTopmostButtonOnly) {
  Engine engine;
  Screen s(engine);
  int bottomClicks = 0, topClicks = 0;
  s.ButtonAt("Bottom", {200, 200})->onClick.AddListener([&] { ++bottomClicks; });
  Button* top = s.ButtonAt("Top", {200, 200});
  top->onClick.AddListener([&] { ++topClicks; });
  // Switched off through the table. The second row then expects no click at all, because the press
  // does not fall through to the button underneath.
  top->set_interactable(GetParam().topInteractable);
  s.Click({200, 200});
  EXPECT_EQ(topClicks, GetParam().expectedTop);
  EXPECT_EQ(bottomClicks, GetParam().expectedBottom) << "a disabled button on top still catches the press";
}

INSTANTIATE_TEST_SUITE_P(Table, ClickRouting, ::testing::Values(BlockCase{true, 1, 0}, BlockCase{false, 0, 0}));

TEST(UiClick, APressOnTheLabelClicksItsButton) {
  Engine engine;
  Screen s(engine);
  Button* b = s.ButtonAt("B", {200, 200});
  // Label hits are off on a new button. Turning them on makes the label the topmost hit, so the
  // click has to find its way up to the button.
  b->gameObject().transform().Find("Text")->gameObject().GetComponent<Text>()->raycastTarget = true;
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  s.Click({200, 200});
  EXPECT_EQ(clicks, 1);
}

TEST(UiClick, PressAndReleaseMustBeOnTheSameButton) {
  Engine engine;
  Screen s(engine);
  int a = 0, b = 0;
  s.ButtonAt("A", {200, 200})->onClick.AddListener([&] { ++a; });
  s.ButtonAt("B", {400, 200})->onClick.AddListener([&] { ++b; });
  s.engine.input.SetMousePosition({200, 200});
  s.engine.input.SetMouseButton(0, true);
  s.Frame();
  // The pointer moves while the button is held, so the press belongs to A and the release happens
  // over B. Neither may count it as a click.
  s.engine.input.SetMousePosition({400, 200});
  s.Frame();
  s.engine.input.SetMouseButton(0, false);
  s.Frame();
  EXPECT_EQ(a + b, 0);
}

TEST(UiClick, ATouchClicksLikeTheMouse) {
  Engine engine;
  Screen s(engine);
  int clicks = 0;
  s.ButtonAt("B", {200, 200})->onClick.AddListener([&] { ++clicks; });
  // Both steps use finger 0 at the same place, one phase to a frame, and the mouse button is never
  // set.
  s.engine.input.SetTouches({Touch{0, {200, 200}, {}, TouchPhase::Began}});
  s.Frame();
  s.engine.input.SetTouches({Touch{0, {200, 200}, {}, TouchPhase::Ended}});
  s.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST(UiClick, StatesTintTheButtonPicture) {
  Engine engine;
  Screen s(engine);
  Button* b = s.ButtonAt("B", {200, 200});
  b->colors.highlightedColor = Color::Rgb(0, 0, 255);
  b->colors.pressedColor = Color::Rgb(255, 0, 0);
  b->colors.disabledColor = Color::Rgb(0, 255, 0);
  auto tint = [&] { return b->target()->stateTint(); };
  s.MoveTo({200, 200});
  EXPECT_EQ(tint(), Color::Rgb(0, 0, 255));
  s.engine.input.SetMouseButton(0, true);
  s.Frame();
  EXPECT_EQ(tint(), Color::Rgb(255, 0, 0));
  s.engine.input.SetMouseButton(0, false);
  // MoveTo runs the frame that handles the release and also takes the pointer off the button.
  s.MoveTo({900, 600});
  b->set_interactable(false);
  // Read without another frame, so disabling has to change the tint at once.
  EXPECT_EQ(tint(), Color::Rgb(0, 255, 0));
}

TEST(UiListeners, AreRemovedOneByOneOrAllAtOnce) {
  UiEvent<> event;
  std::string calls;
  const ListenerId a = event.AddListener([&] { calls += "a"; });
  event.AddListener([&] { calls += "b"; });
  event.AddListener([&] { calls += "c"; });
  event.Invoke();
  event.RemoveListener(a);
  event.Invoke();
  event.RemoveAllListeners();
  event.Invoke();
  // The three calls add "abc", then "bc" without the removed listener, then nothing.
  EXPECT_EQ(calls, "abcbc");
  EXPECT_EQ(event.listenerCount(), 0);
}

TEST(UiListeners, OneRemovedByAnEarlierListenerIsNotCalled) {
  UiEvent<int> event;
  std::vector<int> seen;
  event.AddListener([&](int v) {
    seen.push_back(v);
    // Removes the listener that is running along with the one still waiting. Invoke must cope with
    // its list changing under it; otherwise 70 would follow the 7.
    event.RemoveAllListeners();
  });
  event.AddListener([&](int v) { seen.push_back(v * 10); });
  event.Invoke(7);
  EXPECT_EQ(seen, (std::vector<int>{7}));
}

TEST(UiListeners, ACopiedButtonStartsWithoutListeners) {
  Engine engine;
  Screen s(engine);
  int clicks = 0;
  Button* original = s.ButtonAt("B", {200, 200});
  original->onClick.AddListener([&] { ++clicks; });
  GameObject* copy = GameObject::Instantiate(original->gameObject(), s.root());
  // A copy that kept the listener would add to the original's counter when clicked.
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0);
  EXPECT_EQ(original->onClick.listenerCount(), 1);
}

TEST(UiEventStream, CarriesKeyCodesCharactersAndMouseButtonsApart) {
  Engine engine;
  Screen s(engine);
  s.Frame();
  s.engine.input.SetKey(KeyCode::Z, true);
  s.engine.input.AddText("z");
  s.engine.input.SetMouseButton(0, true);
  s.Frame();
  const auto& events = EventSystem::current()->FrameEvents();
  // The events come in a fixed order here: the key, then the typed character, then the mouse
  // button.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].isKey());
  EXPECT_EQ(events[0].keyCode, KeyCode::Z);
  EXPECT_EQ(events[1].type, InterfaceEvent::Type::Character);
  EXPECT_EQ(events[1].character, U'z');
  EXPECT_FALSE(events[2].isKey()) << "a click is never a key event";
  EXPECT_EQ(events[2].type, InterfaceEvent::Type::MouseDown);
  s.engine.input.SetKey(KeyCode::Z, false);
  s.Frame();
  // The mouse button is still held, yet the list has just the key's release: holding gives no new
  // event. Events last for one frame, so the next list is empty.
  ASSERT_EQ(EventSystem::current()->FrameEvents().size(), 1u);
  EXPECT_EQ(EventSystem::current()->FrameEvents()[0].type, InterfaceEvent::Type::KeyUp);
  s.Frame();
  EXPECT_TRUE(EventSystem::current()->FrameEvents().empty());
}

TEST(UiEventStream, IsReadyBeforeOtherComponentsUpdate) {
  // Reads the events from its own Update and writes them to a vector it does not own.
  struct Reader : Component {
    std::vector<KeyCode>* seen;
    explicit Reader(std::vector<KeyCode>* s) : seen(s) {}
    void Update() override {
      for (const auto& e : EventSystem::current()->FrameEvents())
        if (e.isKey()) seen->push_back(e.keyCode);
    }
  };
  // Declared before the engine, so it outlives the component that points to it.
  std::vector<KeyCode> seen;
  Engine engine;
  // Created before the Screen adds the event system. If updates simply followed creation order,
  // this component would run first and miss the key pressed for that frame.
  GameObject::Create("Reader")->AddComponent<Reader>(&seen);
  Screen s(engine);
  s.engine.input.SetKey(KeyCode::LeftArrow, true);
  s.Frame();
  EXPECT_EQ(seen, (std::vector<KeyCode>{KeyCode::LeftArrow}));
}

}  // namespace
}  // namespace platform
