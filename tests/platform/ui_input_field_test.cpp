/*
 * Simulated mouse, text and key input drives one input field, and the checks cover its text,
 * focus, events and drawn caret. The fixture puts the field and a button on a canvas and records
 * what the field reports in two lists. Input is first stored in the engine's input object and
 * reaches the field when a frame runs, so the helpers pair the two. Changes made directly on the
 * field, such as setting its text, are checked without a frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

class InputFieldTest : public ::testing::Test {
 protected:
  // The field covers x 100 to 400 and y 100 to 140, the button x 500 to 600 at the same height. A
  // click at (150, 120) thus hits the field, one at (550, 120) the button, and one at (900, 600)
  // neither.
  void SetUp() override {
    engine.screen = {1280, 800};
    Canvas* canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
    field = ui.CreateInputField("Field", &canvas->transform(), "Search...");
    UiFactory::Place(*field->rectTransform(), {0, 0}, {100, 100}, {300, 40});
    other = ui.CreateButton("Other", &canvas->transform(), "Other");
    UiFactory::Place(*other->rectTransform(), {0, 0}, {500, 100}, {100, 40});
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    Frame();
  }
  void Frame() { engine.Frame(1.0 / 60); }
  // Press and release get a frame of their own. With both set before a single frame, the button
  // would already be up again when that frame ran.
  void Click(Vector2 p) {
    engine.input.SetMousePosition(p);
    engine.input.SetMouseButton(0, true);
    Frame();
    engine.input.SetMouseButton(0, false);
    Frame();
  }
  void Type(const std::string& text) {
    engine.input.AddText(text);
    Frame();
  }
  // The frame after the release lets a second Press of the same key count as a new press, which
  // the two LeftArrow presses below depend on.
  void Press(KeyCode key) {
    engine.input.SetKey(key, true);
    Frame();
    engine.input.SetKey(key, false);
    Frame();
  }
  // Reads the child label that is drawn, not the field's own string, so a test can tell whether
  // the two agree.
  std::string Shown() const {
    return field->gameObject().transform().Find("Text")->gameObject().GetComponent<Text>()->text;
  }

  std::vector<std::string> ended, changes;  // outlive the engine, whose end destroys the field
  Engine engine;
  UiFactory ui;
  InputField* field = nullptr;
  Button* other = nullptr;
};

TEST_F(InputFieldTest, TakesTheFocusWhenPressedAndTypedTextGoesIn) {
  EXPECT_FALSE(field->isFocused());
  // Text typed without focus is dropped, not kept for later: after the click the field holds just
  // "Soil Block".
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Click({150, 120});
  EXPECT_TRUE(field->isFocused());
  Type("Soil");
  Type(" Block");
  EXPECT_EQ(field->text(), "Soil Block");
  EXPECT_EQ(Shown(), "Soil Block");
  EXPECT_EQ(changes.back(), "Soil Block");
}

// Backspace leaves "abc" with the caret at 3, and two left arrows bring it to 1. Delete then
// removes the "b" after the caret, giving "ac". Home and "x" give "xac", End and "y" give "xacy".
TEST_F(InputFieldTest, BackspaceDeleteAndArrowsEditAtTheCaret) {
  field->ActivateInputField();
  Type("abcd");
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "abc");
  Press(KeyCode::LeftArrow);
  Press(KeyCode::LeftArrow);
  Press(KeyCode::Delete);
  EXPECT_EQ(field->text(), "ac");
  Press(KeyCode::Home);
  Type("x");
  Press(KeyCode::End);
  Type("y");
  EXPECT_EQ(field->text(), "xacy");
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
  field->ActivateInputField();
  // The bullet takes three bytes in UTF-8. Removing a single byte would leave a broken sequence
  // behind the "a".
  Type("a\xE2\x80\xA2");  // a, bullet
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "a");
}

TEST_F(InputFieldTest, ReturnEndsEditingOnce) {
  field->ActivateInputField();
  Type("12");
  // Press runs two frames, yet the end may be reported just once. The "3" typed afterwards must
  // not arrive, since the focus is gone.
  Press(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
  Type("3");
  EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, APressElsewhereEndsEditing) {
  Click({150, 120});
  Type("7");
  int clicks = 0;
  // The listener refers to a local variable, so the button must not be clicked after the test body
  // has returned.
  other->onClick.AddListener([&] { ++clicks; });
  // One press does two jobs: it ends the editing and still counts as a click on the button.
  Click({550, 120});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"7"}));
  EXPECT_EQ(clicks, 1);
  Click({900, 600});
  EXPECT_EQ(ended.size(), 1u) << "ending twice would report twice";
}

TEST_F(InputFieldTest, IntegerFieldsTakeDigitsAndOneLeadingMinus) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->ActivateInputField();
  // The first "-" stands at the start and stays. "a" and "." are no digits, and the second "-"
  // comes after "-12", so these are dropped and "-123" remains.
  Type("-1a2-.3");
  EXPECT_EQ(field->text(), "-123");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
  field->characterLimit = 3;
  field->ActivateInputField();
  // Two bullets and "x" make three characters but seven bytes. A limit counted in bytes would be
  // used up by the first bullet.
  Type("\xE2\x80\xA2\xE2\x80\xA2xyz");
  EXPECT_EQ(field->text(), "\xE2\x80\xA2\xE2\x80\xA2x");
}

TEST_F(InputFieldTest, ReadOnlyKeepsTheFocusButNotTheTyping) {
  field->readOnly = true;
  field->ActivateInputField();
  Type("5");
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "");
}

// Both setters switch the placeholder at once, with no frame needed. They differ in the event:
// set_text adds "0" to the changes, while SetTextWithoutNotify leaves the list at one entry.
TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
  auto* hint = field->gameObject().transform().Find("Placeholder")->gameObject().GetComponent<Text>();
  EXPECT_TRUE(hint->enabled());
  field->set_text("0");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"0"}));
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(hint->enabled());
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, HidingTheFieldEndsEditing) {
  field->ActivateInputField();
  field->gameObject().SetActive(false);
  // The frame gives the hidden field a chance to report a second end, which the count of 1 rules
  // out.
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, CaretIsDrawnAfterTheTextWhileFocused) {
  field->caretColor = Color::Red();
  // The rate of 0 keeps the caret steady, so its being drawn does not depend on the moment of
  // rendering.
  field->caretBlinkRate = 0;
  field->ActivateInputField();
  Type("ab");
  // Returns the x of the columns in the field's area that hold a pure red pixel. The break leaves
  // the inner loop at the first hit, so a tall caret adds its column once.
  auto caretColumns = [&] {
    Bitmap screen(1280, 800, {255, 255, 255, 255});
    Canvas::RenderAll(screen);
    std::vector<int> columns;
    for (int x = 100; x < 400; ++x)
      for (int y = 100; y < 140; ++y)
        if (screen.at(x, y) == Rgba8{255, 0, 0, 255}) {
          columns.push_back(x);
          break;
        }
    return columns;
  };
  const std::vector<int> focused = caretColumns();
  // The assertion stops the test on an empty list, before focused[0] is read.
  ASSERT_EQ(focused.size(), 1u) << "a caret one pixel wide";
  EXPECT_GT(focused[0], 110 + 10) << "after the two letters, right of the padding";
  field->DeactivateInputField();
  EXPECT_TRUE(caretColumns().empty());
}

}  // namespace
}  // namespace platform
