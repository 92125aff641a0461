/*
 * Drives drop-downs, sliders, scrollbars, toggles and animators through a whole engine, mostly by
 * feeding mouse input and running frames. The fixture builds one canvas and an event system, and
 * the tests place controls at fixed pixels so that clicks and expected rectangles can be worked
 * out by hand. Input is set first and takes effect in the next Frame, so a test runs a frame
 * before it looks at the outcome. Animation time advances in the same way, by 1/60 second a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// Shares the engine, the canvas and the input helpers among the tests. The canvas pointer is set
// in SetUp and is not owned here.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1280, 800};
    canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
  }
  Transform* root() { return &canvas->transform(); }
  void Frame() { engine.Frame(1.0 / 60); }
  // Press and release need a frame each; set within one frame, the press would be overwritten
  // before the engine saw it.
  void Click(Vector2 p) {
    engine.input.SetMousePosition(p);
    engine.input.SetMouseButton(0, true);
    Frame();
    engine.input.SetMouseButton(0, false);
    Frame();
  }

  std::vector<int> values;  // outlives the engine, whose end destroys the controls
  Engine engine;
  UiFactory ui;
  Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, DropdownShowsItsOptionsAndAClickChoosesOne) {
  Dropdown* d = ui.CreateDropdown("Category", root(), {"Blocks", "Props", "Backgrounds", "Specials"});
  // The control covers x 100 to 300 and y 500 to 540, so the click at (200, 520) below hits its
  // middle.
  UiFactory::Place(*d->rectTransform(), {0, 0}, {100, 500}, {200, 40});
  d->onValueChanged.AddListener([this](int v) { values.push_back(v); });
  Frame();
  EXPECT_EQ(d->gameObject().transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Blocks");
  Click({200, 520});
  ASSERT_TRUE(d->IsExpanded());
  ASSERT_EQ(d->items().size(), 4u);
  EXPECT_TRUE(d->items()[0]->isOn());
  EXPECT_FALSE(d->items()[2]->isOn());
  auto checkShown = [&](int i) {
    return d->items()[i]->gameObject().transform().Find("Item Checkmark")->gameObject().GetComponent<Image>()->enabled();
  };
  EXPECT_TRUE(checkShown(0));
  EXPECT_FALSE(checkShown(1)) << "each item marks only itself";
  EXPECT_EQ(d->items()[3]->gameObject().transform().Find("Item Label")->gameObject().GetComponent<Text>()->text, "Specials");
  // Copied before the click, because choosing an item closes the list.
  const Rect third = d->items()[2]->rectTransform()->ScreenRect();
  EXPECT_LT(third.yMax(), 500) << "the list opens below the drop-down";
  Click(third.center());
  EXPECT_EQ(d->value(), 2);
  // One entry shows that the choice was reported once and that opening the list reported nothing.
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_FALSE(d->IsExpanded());
  Frame();
  EXPECT_EQ(d->gameObject().transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Backgrounds");
  EXPECT_EQ(d->gameObject().transform().Find("Dropdown List"), nullptr) << "the list is gone";
}

TEST_F(ControlsTest, DropdownListCoversWhatIsBelowAndAPressOutsideClosesIt) {
  Dropdown* d = ui.CreateDropdown("Category", root(), {"A", "B"});
  UiFactory::Place(*d->rectTransform(), {0, 0}, {100, 500}, {200, 40});
  int behind = 0;
  // Made after the drop-down and placed at y 380 to 480, just where the list opens. The list must
  // still come out in front of this later sibling.
  Button* under = ui.CreateButton("Under", root(), "Under");
  UiFactory::Place(*under->rectTransform(), {0, 0}, {100, 380}, {200, 100});
  under->onClick.AddListener([&] { ++behind; });
  Frame();
  Click({200, 520});
  ASSERT_TRUE(d->IsExpanded());
  const Vector2 item = d->items()[1]->rectTransform()->ScreenRect().center();
  // The topmost hit may be a child of the item, such as its label, so the toggle is looked up
  // through the parents.
  EXPECT_EQ(EventSystem::current()->RaycastAll(item).front().gameObject->GetComponentInParent<Toggle>(),
            d->items()[1].get());
  // This point is away from the drop-down, its list and the button.
  Click({900, 100});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(behind, 0) << "the press outside only closes the list";
}

TEST_F(ControlsTest, DropdownItemsCarryWhatTheTemplateItemCarries) {
  struct Marker : Component {};
  Dropdown* d = ui.CreateDropdown("D", root(), {"A", "B", "C"});
  UiFactory::Place(*d->rectTransform(), {0, 0}, {100, 500}, {200, 40});
  GameObject& item = d->gameObject().transform().Find("Template")->Find("Viewport")->Find("Content")->Find("Item")->gameObject();
  // Added to the template before the list opens, since the items are made from it. The marker on
  // each item shows that they are full copies, with components the drop-down knows nothing about.
  item.AddComponent<Marker>();
  Frame();
  Click({200, 520});
  ASSERT_EQ(d->items().size(), 3u);
  for (const auto& toggle : d->items()) EXPECT_NE(toggle->gameObject().GetComponent<Marker>(), nullptr);
}

TEST_F(ControlsTest, DropdownValueIsClampedAndRefreshesTheCaption) {
  Dropdown* d = ui.CreateDropdown("D", root(), {"A", "B"});
  // With two options the last index is 1, so 7 becomes 1.
  d->set_value(7);
  EXPECT_EQ(d->value(), 1);
  // The option text is changed directly, so the caption is brought up to date by the explicit
  // call. No frame runs in this test.
  d->options[1].text = "Renamed";
  d->RefreshShownValue();
  EXPECT_EQ(d->gameObject().transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Renamed");
}

TEST_F(ControlsTest, NonInteractableDropdownStaysClosed) {
  Dropdown* d = ui.CreateDropdown("D", root(), {"A", "B"});
  UiFactory::Place(*d->rectTransform(), {0, 0}, {100, 500}, {200, 40});
  // The click is the same one that opens the list in the tests above, so the flag alone makes the
  // difference.
  d->set_interactable(false);
  Frame();
  Click({200, 520});
  EXPECT_FALSE(d->IsExpanded());
}

TEST_F(ControlsTest, SliderValueIsClampedAndDrawsTheFill) {
  Slider* s = ui.CreateSlider("Progress", root());
  UiFactory::Place(*s->rectTransform(), {0, 0}, {100, 100}, {400, 20});
  s->value = 0.25f;
  Frame();
  RectTransform* fill = s->gameObject().transform().Find("Fill Area")->Find("Fill")->gameObject().GetComponent<RectTransform>();
  // A quarter of the 400 pixel width gives a fill 100 pixels wide, starting at the slider's left
  // edge.
  EXPECT_EQ(fill->ScreenRect(), (Rect{100, 100, 100, 20}));
  // The field takes 3 as written; the limited value is read after the next frame.
  s->value = 3;
  Frame();
  EXPECT_FLOAT_EQ(s->value, 1);
  EXPECT_EQ(fill->ScreenRect(), (Rect{100, 100, 400, 20}));
}

TEST_F(ControlsTest, SliderTellsListenersOncePerChangeAndFollowsADrag) {
  Slider* s = ui.CreateSlider("S", root(), true);
  UiFactory::Place(*s->rectTransform(), {0, 0}, {100, 100}, {400, 20});
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Frame();
  engine.input.SetMousePosition({200, 110});
  engine.input.SetMouseButton(0, true);
  Frame();
  engine.input.SetMousePosition({400, 110});
  Frame();
  engine.input.SetMouseButton(0, false);
  Frame();
  // At x = 200 the pointer is a quarter along, 2.5 of 10, which gives 3; at x = 400 it is three
  // quarters along, 7.5, which gives 8. The release changes nothing and so adds no entry.
  EXPECT_EQ(seen, (std::vector<float>{3, 8}));
  // The listener refers to a local that dies before the fixture's engine does, so it is removed
  // while the local still exists.
  s->onValueChanged.RemoveAllListeners();
}

TEST_F(ControlsTest, DraggingAScrollbarHandleMovesItsValue) {
  ScrollRect* view = ui.CreateScrollView("List", root());
  Scrollbar* bar = view->verticalScrollbar.assigned();
  // Cut loose from the scroll view and moved to the canvas, so that the view does not set the
  // bar's value or size during the frames below.
  view->verticalScrollbar = nullptr;
  bar->transform().SetParent(root(), false);
  UiFactory::Place(*bar->rectTransform(), {0, 0}, {100, 100}, {20, 400});
  bar->set_size(0.25f);
  bar->SetValueWithoutNotify(1);
  Frame();
  // A size of 0.25 makes the handle 100 of the 400 pixels and leaves 300 to travel, so value 1
  // puts its lower edge at 100 + 300 = 400.
  const Rect handle = bar->handleRect.assigned()->ScreenRect();
  EXPECT_EQ(handle, (Rect{100, 400, 20, 100})) << "at value 1 the handle sits at the top";
  engine.input.SetMousePosition(handle.center());
  engine.input.SetMouseButton(0, true);
  Frame();
  // The handle is held at its centre and pulled down by half its travel, which takes the value
  // from 1 to 0.5.
  engine.input.SetMousePosition(handle.center() - Vector2{0, 150});
  Frame();
  engine.input.SetMouseButton(0, false);
  Frame();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4) << "150 of the 300 pixels the handle can travel";
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  Toggle* t = ui.CreateToggle("T", root(), "Grid");
  UiFactory::Place(*t->rectTransform(), {0, 0}, {100, 100}, {200, 40});
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // The check mark object stays in place and its graphic is switched on and off, so the pointer
  // remains good through both clicks.
  Graphic* check = t->gameObject().transform().Find("Background")->Find("Checkmark")->gameObject().GetComponent<Graphic>();
  Frame();
  EXPECT_FALSE(check->enabled());
  Click({120, 120});
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(check->enabled());
  Click({120, 120});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  t->onValueChanged.RemoveAllListeners();
}

TEST_F(ControlsTest, CopiedControlsUseTheirOwnChildren) {
  Toggle* t = ui.CreateToggle("T", root(), "Grid");
  // Two generations are needed: if a copy kept references to the object it was made from,
  // switching on the last one would light a check mark in an earlier one.
  GameObject* first = GameObject::Instantiate(t->gameObject(), root());
  GameObject* copy = GameObject::Instantiate(*first, root());
  auto* copied = copy->GetComponent<Toggle>();
  copied->set_isOn(true);
  Graphic* originalCheck = t->gameObject().transform().Find("Background")->Find("Checkmark")->gameObject().GetComponent<Graphic>();
  Graphic* copyCheck = copy->transform().Find("Background")->Find("Checkmark")->gameObject().GetComponent<Graphic>();
  Graphic* firstCheck = first->transform().Find("Background")->Find("Checkmark")->gameObject().GetComponent<Graphic>();
  EXPECT_TRUE(copyCheck->enabled()) << "a copy of a copy finds its own check mark";
  EXPECT_FALSE(originalCheck->enabled());
  EXPECT_FALSE(firstCheck->enabled());
  // The graphic that gets tinted must also be the copy's own background, not the original's.
  EXPECT_EQ(copied->target(), copy->transform().Find("Background")->gameObject().GetComponent<Graphic>());
}

TEST_F(ControlsTest, AnimatorPlaysAClipWhenItsBoolTurnsTrue) {
  Image* panel = ui.CreatePanel("Panel", root(), Color::White());
  RectTransform* rt = panel->rectTransform();
  // Anchored to the upper left corner with x = -300 and a width of 300, the panel starts just
  // outside the left edge.
  UiFactory::Place(*rt, {0, 1}, {-300, 0}, {300, 800});
  auto* anim = panel->gameObject().AddComponent<Animator>();
  AnimationClip open;
  open.name = "Slide Out";
  open.parameter = "Open";
  open.duration = 0.5f;
  open.ease = Ease::Linear;
  open.toPosition = Vector2{0, 0};
  anim->AddClip(open);
  // Keeps the duration and the linear ease of the first clip. Neither clip names a start position.
  AnimationClip close = open;
  close.name = "Slide In";
  close.parameter = "Close";
  close.toPosition = Vector2{-300, 0};
  anim->AddClip(close);
  Frame();
  EXPECT_FALSE(anim->IsPlaying());
  anim->SetBool("Open", true);
  EXPECT_TRUE(anim->GetBool("Open"));
  // Fifteen frames are 0.25 s, half of the clip, so x is halfway from -300 to 0. A frame moves the
  // panel by 10, so a tolerance of 1 would notice a single frame too many or too few.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_TRUE(anim->IsPlaying("Slide Out"));
  EXPECT_NEAR(rt->anchoredPosition.x, -150, 1);
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0);
  anim->SetBool("Open", true);
  Frame();
  EXPECT_FALSE(anim->IsPlaying()) << "only a change to true starts a clip";
  anim->SetBool("Close", true);
  // Turning Open off after Close has started must not disturb the closing clip. The 40 frames that
  // follow are about 0.67 s, more than the 0.5 s it needs.
  anim->SetBool("Open", false);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -300);
}

TEST_F(ControlsTest, AnimatorReplaysItsEntryClipWhenShownAgain) {
  Image* overlay = ui.CreatePanel("Overlay", root(), Color::Black());
  auto* anim = overlay->gameObject().AddComponent<Animator>();
  AnimationClip fade;
  fade.name = "Fade";
  fade.playOnEnable = true;
  fade.duration = 0.25f;
  fade.fromAlpha = 1;
  fade.toAlpha = 0;
  anim->AddClip(fade);
  // Twenty frames are about 0.33 s, enough for the 0.25 s fade to finish.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(overlay->color.a, 0);
  overlay->gameObject().SetActive(false);
  Frame();
  overlay->gameObject().SetActive(true);
  Frame();
  EXPECT_TRUE(anim->IsPlaying("Fade"));
  // One frame is about a fifteenth of the clip, so alpha must be near its start of 1 again instead
  // of the 0 it had when hidden.
  EXPECT_GT(overlay->color.a, 0.5f);
}

TEST(Easing, StartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut}) {
    EXPECT_FLOAT_EQ(ApplyEase(e, 0), 0);
    EXPECT_FLOAT_EQ(ApplyEase(e, 1), 1);
    // Progress past the end is held at 1, so a long frame cannot overshoot the target.
    EXPECT_FLOAT_EQ(ApplyEase(e, 2), 1);
  }
  // Halfway through, easing in lags behind linear and easing out runs ahead of it.
  EXPECT_LT(ApplyEase(Ease::EaseIn, 0.5f), 0.5f);
  EXPECT_GT(ApplyEase(Ease::EaseOut, 0.5f), 0.5f);
}

}  // namespace
}  // namespace platform
