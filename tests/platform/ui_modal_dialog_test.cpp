/*
 * Drives modal dialogs through whole engine frames and checks who receives keys, presses and
 * focus. DialogScreen builds a button and two hidden dialogs; its helpers change the input and run
 * frames, while the callbacks write to a shared log that the tests compare. The order in which
 * dialogs are shown decides which is topmost, so tests call Show in the order they rely on. The
 * last test needs no screen: it works on an Input alone and calls EndFrame where a frame would
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// A screen with a button beneath and two dialogs that may be shown over it:
// a small box without a shade, and a second one beside it.
struct DialogScreen {
  // The boxes are 200 x 160, so the first spans x 500 to 700 and the second 800 to 1000. They do
  // not touch, which lets a test click the first without hitting the second's box. Both are hidden
  // when the closing frame runs.
  explicit DialogScreen(Engine& e) : engine(e) {
    engine.screen = {1280, 800};
    canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
    beneath = ButtonAt("beneath", {200, 200}, &canvas->transform());
    beneath->onClick.AddListener([this] { log.push_back("beneath clicked"); });
    first = Dialog("first", {600, 400});
    second = Dialog("second", {900, 400});
    Frame();
  }
  // The centre is counted from the parent's lower left and turned into a corner by taking off half
  // the size: {200, 200} becomes {150, 180}.
  Button* ButtonAt(const char* name, Vector2 centre, Transform* parent) {
    Button* b = ui.CreateButton(name, parent, name);
    UiFactory::Place(*b->rectTransform(), {0, 0}, centre - Vector2{50, 20}, {100, 40});
    return b;
  }
  ModalDialog* Dialog(const std::string& name, Vector2 centre) {
    Image* box = ui.CreatePanel(name, &canvas->transform(), Color::Rgb(40, 40, 40));
    UiFactory::Place(*box->rectTransform(), {0, 0}, centre - Vector2{100, 80}, {200, 160});
    auto* dialog = box->gameObject().AddComponent<ModalDialog>();
    // The handler hides the box itself and logs its name first, so a test can tell which dialog
    // received Escape. It keeps a pointer to this screen, which must therefore stay where it was
    // built.
    dialog->onEscape = [this, name, box] {
      log.push_back(name + " escaped");
      box->gameObject().SetActive(false);
    };
    box->gameObject().SetActive(false);
    return dialog;
  }
  // The frame lets the dialog run once while active before a test sends input or asks for the
  // topmost.
  void Show(ModalDialog* dialog) {
    dialog->gameObject().SetActive(true);
    Frame();
  }
  void Frame() { engine.Frame(1.0 / 60); }
  // Press and release get a frame each, because GetKeyDown and GetKeyUp report a change just in
  // the frame where it happens.
  void Press(KeyCode key) {
    engine.input.SetKey(key, true);
    Frame();
    engine.input.SetKey(key, false);
    Frame();
  }
  // Button down and up come in separate frames at the same point, which makes a click and not a
  // drag.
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
  Button* beneath = nullptr;
  ModalDialog* first = nullptr;
  ModalDialog* second = nullptr;
  std::vector<std::string> log;
};

TEST(ModalDialog, EscapeClosesOnlyTheDialogShownLastAndNothingBeneathSeesIt) {
  Engine engine;
  DialogScreen s(engine);
  bool escapeSeenBeneath = false;
  struct Listener : Component {
    bool* seen = nullptr;
    void Update() override {
      const Input& input = Engine::Current().input;
      // Looks at press, hold and release, so a key swallowed in one of them but leaking through
      // another is still caught.
      if (input.GetKeyDown(KeyCode::Escape) || input.GetKeyUp(KeyCode::Escape) || input.GetKey(KeyCode::Escape))
        *seen = true;
    }
  };
  GameObject::Create("listener")->AddComponent<Listener>()->seen = &escapeSeenBeneath;
  s.Show(s.first);
  s.Show(s.second);
  EXPECT_EQ(ModalDialog::Topmost(), s.second);
  s.Press(KeyCode::Escape);
  EXPECT_EQ(s.log, (std::vector<std::string>{"second escaped"}));
  EXPECT_FALSE(escapeSeenBeneath) << "neither the press nor its release";
  EXPECT_EQ(ModalDialog::Topmost(), s.first);
  s.Press(KeyCode::Escape);
  EXPECT_EQ(s.log.back(), "first escaped");
  EXPECT_FALSE(ModalDialog::AnyShown());
  // This third press also proves that the listener works: without it, the earlier check that
  // nothing was seen could pass for the wrong reason.
  s.Press(KeyCode::Escape);
  EXPECT_TRUE(escapeSeenBeneath) << "with no dialog shown, Escape is everyone's again";
}

TEST(ModalDialog, WithoutItsOwnEscapeADialogHidesItself) {
  Engine engine;
  DialogScreen s(engine);
  // With the logging handler gone, the hiding checked below can come from the dialog alone.
  s.first->onEscape = nullptr;
  s.Show(s.first);
  s.Press(KeyCode::Escape);
  EXPECT_FALSE(s.first->gameObject().activeSelf());
}

TEST(ModalDialog, PressesReachOnlyTheTopmostDialog) {
  Engine engine;
  DialogScreen s(engine);
  // The box's lower left is at (500, 320), so this button's centre is at (600, 400) on the screen,
  // the point clicked below.
  Button* inside = s.ButtonAt("inside", {100, 80}, &s.first->transform());  // the box's middle
  inside->onClick.AddListener([&s] { s.log.push_back("inside clicked"); });
  s.Frame();
  // Before a dialog is shown the button beneath does answer, so its silence later is the dialog's
  // doing.
  s.Click({200, 200});
  EXPECT_EQ(s.log, (std::vector<std::string>{"beneath clicked"}));
  s.Show(s.first);
  s.log.clear();
  s.Click({200, 200});
  s.Click({600, 400});
  EXPECT_EQ(s.log, (std::vector<std::string>{"inside clicked"}));
  // This point is outside both boxes and the button, yet the shown dialog must still count as
  // under the pointer.
  engine.input.SetMousePosition({1200, 50});
  s.Frame();
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject()) << "the world beneath takes no press either";
  s.Show(s.second);
  s.log.clear();
  // Hits the button inside the first dialog and misses the second's box, so the press has to be
  // stopped by the order of the dialogs.
  s.Click({600, 400});
  EXPECT_TRUE(s.log.empty()) << "the first dialog lies beneath the second";
}

TEST(ModalDialog, EnterConfirmsAndTheFocusedFieldKeepsTheKeyboard) {
  Engine engine;
  DialogScreen s(engine);
  InputField* field = s.ui.CreateInputField("field", &s.first->transform(), "name");
  UiFactory::Place(*field->rectTransform(), {0, 0}, {20, 60}, {160, 40});
  int confirmed = 0;
  s.first->onEnter = [&confirmed] { ++confirmed; };
  // Set before Show, because the dialog selects its focus when it is shown.
  s.first->focus = field;
  s.Show(s.first);
  s.Frame();
  EXPECT_TRUE(field->isFocused()) << "a dialog shown anew selects its focus";
  engine.input.AddText("abc");
  s.Frame();
  // Both Enter keys count, giving two confirmations, and neither adds to the text or ends the
  // editing.
  s.Press(KeyCode::Return);
  s.Press(KeyCode::KeypadEnter);
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(field->text(), "abc");
  EXPECT_TRUE(field->isFocused());
  s.first->onEnter = nullptr;
  s.Press(KeyCode::Return);
  EXPECT_FALSE(field->isFocused()) << "without onEnter, Enter is the field's";
}

TEST(InputUse, AUsedPressIsUpToEveryoneUntilItsKeyIsPressedAgain) {
  Input input;
  input.SetKey(KeyCode::Escape, true);
  // Use hides the whole press: down, held and anyKeyDown now, the held state after EndFrame, and
  // the release too. The next SetKey to true starts a fresh press that is seen again.
  input.Use(KeyCode::Escape);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
  EXPECT_FALSE(input.anyKeyDown());
  input.EndFrame();
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
  input.SetKey(KeyCode::Escape, false);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  input.EndFrame();
  input.SetKey(KeyCode::Escape, true);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  // Use on a key that is up must leave no mark behind, or the first real press of A below would be
  // lost.
  input.Use(KeyCode::A);  // a key not held: nothing to use
  input.EndFrame();
  input.SetKey(KeyCode::A, true);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
}

}  // namespace
}  // namespace platform
