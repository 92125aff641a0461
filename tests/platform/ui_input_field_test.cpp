/*
 * These tests drive a text field the way a user would, feeding mouse, key and text input to the
 * engine and running frames so that the field takes it in. A fixture sets up one field and one
 * button and records what the field's two events report. The checks compare the stored text, the
 * text shown, the events and, for the caret, the pixels drawn. A table of scripted steps covers
 * selecting and what editing does to a selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/key_code.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1280, 800};
    Canvas* canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
    field = ui.CreateInputField("Field", &canvas->transform(), "Search...");
    // The field spans x 100 to 400 and y 100 to 140, and the button x 500 to 600. A click at (150,
    // 120) thus hits the field, (550, 120) the button and (900, 600) neither.
    UiFactory::Place(*field->rectTransform(), {0, 0}, {100, 100}, {300, 40});
    other = ui.CreateButton("Other", &canvas->transform(), "Other");
    UiFactory::Place(*other->rectTransform(), {0, 0}, {500, 100}, {100, 40});
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    Frame();
  }
  void Frame() { engine.Frame(1.0 / 60); }
  // Press and release each get a frame of their own; set within one frame, the press would be
  // overwritten before the engine saw it.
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
  void Press(KeyCode key) {
    engine.input.SetKey(key, true);
    Frame();
    engine.input.SetKey(key, false);
    Frame();
  }
  // Reads the child that displays the text, so a test can tell it apart from the value the field
  // stores.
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
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Click({150, 120});
  EXPECT_TRUE(field->isFocused());
  // What was typed before the focus must not turn up now; the field holds just "Soil Block" in the
  // end.
  Type("Soil");
  Type(" Block");
  EXPECT_EQ(field->text(), "Soil Block");
  EXPECT_EQ(Shown(), "Soil Block");
  // The event reports the whole text, not the piece typed last.
  EXPECT_EQ(changes.back(), "Soil Block");
}

TEST_F(InputFieldTest, BackspaceDeleteAndArrowsEditAtTheCaret) {
  field->ActivateInputField();
  Type("abcd");
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "abc");
  Press(KeyCode::LeftArrow);
  Press(KeyCode::LeftArrow);
  // The caret went from the end of "abc" two to the left, behind the "a", so Delete takes the "b".
  // Home and End then put "x" and "y" around "ac".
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
  // The bullet is three bytes in UTF-8; removing just one would leave a broken character behind.
  Type("a\xE2\x80\xA2");  // a, bullet
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "a");
}

TEST_F(InputFieldTest, ReturnEndsEditingOnce) {
  field->ActivateInputField();
  Type("12");
  Press(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
  // Without the focus the "3" goes nowhere, which shows that Return really ended the editing.
  Type("3");
  EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, APressElsewhereEndsEditing) {
  Click({150, 120});
  Type("7");
  int clicks = 0;
  other->onClick.AddListener([&] { ++clicks; });
  // A single click does both: it takes the focus from the field and still counts as a click on the
  // button.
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
  // Each character is judged by itself: "a", the second "-" and "." drop out, while the digits
  // around them stay, giving "-123".
  Type("-1a2-.3");
  EXPECT_EQ(field->text(), "-123");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
  field->characterLimit = 3;
  field->ActivateInputField();
  // The two bullets take six bytes but count as two characters, so "x" is the third and "y" and
  // "z" no longer fit.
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

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
  auto* hint = field->gameObject().transform().Find("Placeholder")->gameObject().GetComponent<Text>();
  EXPECT_TRUE(hint->enabled());
  field->set_text("0");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"0"}));
  // The hint must return even though the event stays silent, and without a frame in between.
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(hint->enabled());
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, HidingTheFieldEndsEditing) {
  field->ActivateInputField();
  field->gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, CaretIsDrawnAfterTheTextWhileFocused) {
  field->caretColor = Color::Red();
  // A rate of 0 is meant to keep the caret steady, so the picture does not depend on when it is
  // taken.
  field->caretBlinkRate = 0;
  field->ActivateInputField();
  Type("ab");
  // Draws the canvas onto white and returns each column of the field that holds a pure red pixel.
  // A column counts once, however tall the caret, so the number of columns is the caret's width.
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
  ASSERT_EQ(focused.size(), 1u) << "a caret one pixel wide";
  // The field starts at 100 and its padding ends at 110; the two letters must push the caret more
  // than 10 pixels further.
  EXPECT_GT(focused[0], 110 + 10) << "after the two letters, right of the padding";
  field->DeactivateInputField();
  EXPECT_TRUE(caretColumns().empty());
}

// Ctrl+A and Shift with the caret keys select; typing replaces the
// selection, Backspace and Delete remove it, a caret key without Shift ends
// it at its own side.
struct SelectionCase {
  const char* what;
  const char* start;  // the field's text; the caret at its end
  std::vector<std::string> steps;  // "Ctrl+A", "Shift+Left", "type xy", or a key name
  const char* text;
  // Both equal the caret when nothing is selected, as in 6, 6 after typing "Castle".
  std::size_t selectionStart, selectionEnd;
};

class InputFieldSelectionTest : public InputFieldTest, public ::testing::WithParamInterface<SelectionCase> {
 protected:
  // Runs one scripted step: text after "type " is typed as it stands, and anything else is a key
  // name with at most one modifier before the "+".
  void Step(const std::string& step) {
    if (step.rfind("type ", 0) == 0) return Type(step.substr(5));
    const std::size_t plus = step.find('+');
    // The result is used unchecked, so a step must name a key that ParseKeyCode knows.
    const KeyCode key = *ParseKeyCode(plus == std::string::npos ? step : step.substr(plus + 1));
    const KeyCode held = step.rfind("Ctrl+", 0) == 0    ? KeyCode::RightControl
                         : step.rfind("Shift+", 0) == 0 ? KeyCode::LeftShift
                                                        : KeyCode::None;
    // The modifier goes down before the key and up after its release, so it is held in both frames
    // of the press.
    if (held != KeyCode::None) engine.input.SetKey(held, true);
    Press(key);
    if (held != KeyCode::None) engine.input.SetKey(held, false);
    Frame();
  }
};

TEST_P(InputFieldSelectionTest, EditsTheSelectionAsEditorsDo) {
  const SelectionCase c = GetParam();
  field->set_text(c.start);
  // The steps count on the caret being at the end of the text here: two Shift+LeftArrow in "My
  // Base" select 5 to 7.
  field->ActivateInputField();
  for (const std::string& step : c.steps) Step(step);
  EXPECT_EQ(field->text(), c.text) << c.what;
  EXPECT_EQ(Shown(), c.text) << c.what;
  EXPECT_EQ(field->selectionStart(), c.selectionStart) << c.what;
  EXPECT_EQ(field->selectionEnd(), c.selectionEnd) << c.what;
}

// In "Shift+Home", LeftArrow first puts the caret at 6, so 0 to 6 is selected and "X" leaves "Xe".
// In "Zoë Wald", Shift+Home selects everything, Shift+RightArrow pulls the moving end past the
// "Z", and Delete leaves only that letter.
INSTANTIATE_TEST_SUITE_P(
    Steps, InputFieldSelectionTest,
    ::testing::Values(
        SelectionCase{"Ctrl+A selects it all", "My Base", {"Ctrl+A"}, "My Base", 0, 7},
        SelectionCase{"typing replaces it", "My Base", {"Ctrl+A", "type Castle"}, "Castle", 6, 6},
        SelectionCase{"Backspace removes it", "My Base", {"Ctrl+A", "Backspace"}, "", 0, 0},
        SelectionCase{"Delete removes it", "My Base", {"Ctrl+A", "Delete"}, "", 0, 0},
        SelectionCase{"a second Backspace then edits at the caret", "ab", {"Ctrl+A", "Backspace", "type xy", "Backspace"},
                      "x", 1, 1},
        SelectionCase{"Shift+Left stretches it from the caret", "My Base", {"Shift+LeftArrow", "Shift+LeftArrow"},
                      "My Base", 5, 7},
        SelectionCase{"Shift+Home to the start, typed over", "My Base", {"LeftArrow", "Shift+Home", "type X"},
                      "Xe", 1, 1},
        SelectionCase{"Left ends it at its start", "My Base", {"Ctrl+A", "LeftArrow"}, "My Base", 0, 0},
        SelectionCase{"Right ends it at its end", "My Base", {"Home", "Shift+RightArrow", "RightArrow"}, "My Base", 1,
                      1},
        SelectionCase{"characters of more than one byte", "Zoë Wald", {"Shift+Home", "Shift+RightArrow", "Delete"},
                      "Z", 1, 1},
        SelectionCase{"A without Ctrl is typed", "ab", {"type A"}, "abA", 3, 3}));

TEST_F(InputFieldTest, ANumberFieldKeepsItsSelectionWhenTheTypedCharacterIsRefused) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->set_text("250");
  field->ActivateInputField();
  // The left Ctrl key is used here and the right one in the scripted steps, so both are covered.
  engine.input.SetKey(KeyCode::LeftControl, true);
  Press(KeyCode::A);
  engine.input.SetKey(KeyCode::LeftControl, false);
  Type("x");
  EXPECT_EQ(field->text(), "250") << "a letter replaces nothing";
  EXPECT_TRUE(field->hasSelection());
  // The refused "x" left all of "250" selected, so the accepted "7" replaces it whole rather than
  // being added.
  Type("7");
  EXPECT_EQ(field->text(), "7");
}

TEST_F(InputFieldTest, ClickingIntoTheFieldOrSettingTheCaretEndsTheSelection) {
  field->set_text("My Base");
  field->ActivateInputField();
  field->SelectAll();
  field->set_caretPosition(2);
  EXPECT_FALSE(field->hasSelection());
  field->SelectAll();
  // The selection ran to 7 in "My Base"; the new text has two characters, so its end has to come
  // down with it.
  field->SetTextWithoutNotify("My");
  EXPECT_LE(field->selectionEnd(), field->text().size()) << "the selection stays inside a shorter text";
}

}  // namespace
}  // namespace platform
