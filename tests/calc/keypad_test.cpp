/*
 * Tests the keypad's rules on plain fields, without buttons or a panel. ApplyKey edits a single
 * text, while Keypad adds a memory: LastInput notes which field is being edited, and Press later
 * writes into that field even though editing has ended. The repairs that the panel makes at its
 * refresh are called by hand where a test needs them.
 */
#include "calc/keypad.h"

#include <gtest/gtest.h>

#include "calc/field_upkeep.h"
#include "plain_fields.h"

namespace calc {
namespace {

struct KeyCase {
  std::string before;
  Key key;
  std::string after;
};

class ApplyKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ApplyKeyTest, EditsOneText) {
  std::string text = GetParam().before;
  ApplyKey(GetParam().key, text);
  EXPECT_EQ(text, GetParam().after);
}

// A digit replaces a lone "0" and is otherwise appended, so "0" never grows into "00". Delete may
// leave an empty text and does nothing to one that is already empty. In the last case it removes
// both bytes of the final character, since half of it would be invalid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Rules, ApplyKeyTest,
    testing::Values(KeyCase{"0", Key::Seven, "7"}, KeyCase{"7", Key::DoubleZero, "700"},
                    KeyCase{"0", Key::Zero, "0"}, KeyCase{"0", Key::DoubleZero, "0"},
                    KeyCase{"12", Key::DoubleZero, "1200"}, KeyCase{"12", Key::Zero, "120"},
                    KeyCase{"5", Key::One, "51"}, KeyCase{"0", Key::Nine, "9"}, KeyCase{"7", Key::Delete, ""},
                    KeyCase{"", Key::Delete, ""}, KeyCase{"123", Key::Delete, "12"},
                    KeyCase{"123", Key::Clear, "0"}, KeyCase{"", Key::Three, "3"},
                    KeyCase{"3\xC3\xA9", Key::Delete, "3"}));

TEST(KeyNamesTest, ButtonsAreNamedAfterTheirCaption) {
  EXPECT_EQ(KeyButtonName(Key::Zero), "btn0");
  EXPECT_EQ(KeyButtonName(Key::Nine), "btn9");
  EXPECT_EQ(KeyButtonName(Key::DoubleZero), "btn00");
  EXPECT_EQ(KeyButtonName(Key::AllClear), "btnAC");
  EXPECT_EQ(KeyButtonName(Key::Clear), "btnC");
  EXPECT_EQ(KeyButtonName(Key::Delete), "btnDel");
  EXPECT_EQ(KeyCaption(Key::Delete), "Del");
  EXPECT_EQ(KeyCaption(Key::Four), "4");
}

class KeypadTest : public testing::Test {
 protected:
  // Marks the field as edited for just one LastInput call. The flag is cleared again so that later
  // presses depend on the remembered target.
  void Edit(const std::string& name) {
    fields[name].editing = true;
    keypad.LastInput(fields);
    fields[name].editing = false;
  }
  void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) keypad.Press(key, fields);
  }

  PlainFields fields{kFishValues};
  Keypad keypad;
};

TEST_F(KeypadTest, WritesIntoTheFieldEditedLast) {
  Edit("carp2");
  Press(Key::Seven);
  Press(Key::DoubleZero);
  EXPECT_EQ(fields["carp2"].text, "700");
  EXPECT_EQ(fields["carp1"].text, "0");
}

TEST_F(KeypadTest, KeepsItsTargetWhenNothingIsEdited) {
  Edit("tuna4");
  // No field is being edited now, and this call must not make the keypad forget its target.
  keypad.LastInput(fields);
  ASSERT_TRUE(keypad.lastActive().has_value());
  EXPECT_EQ(*keypad.lastActive(), "tuna4");
  Edit("crab5");
  EXPECT_EQ(*keypad.lastActive(), "crab5");
}

// With two fields marked at once, the later one in the order of the fields becomes the target.
TEST_F(KeypadTest, TheLastEditedFieldInScanOrderWins) {
  fields["dumbFish1"].editing = true;
  fields["crab5"].editing = true;
  keypad.LastInput(fields);
  EXPECT_EQ(*keypad.lastActive(), "crab5");
}

TEST_F(KeypadTest, SixthDigitIsDroppedAtTheRefresh) {
  Edit("halibut3");
  Press(Key::One, 6);
  // The cap cuts the six ones to five.
  InputCap(fields);
  EXPECT_EQ(fields["halibut3"].text, "11111");
}

TEST_F(KeypadTest, DeletedDigitShowsZeroAfterTheRefresh) {
  Edit("herring1");
  Press(Key::Seven);
  Press(Key::Delete);
  // The press itself leaves the text empty; only the reset brings the zero back.
  EXPECT_EQ(fields["herring1"].text, "");
  InputReset(fields);
  EXPECT_EQ(fields["herring1"].text, "0");
}

// A new keypad has no target until LastInput finds an edited field, so the other keys must leave
// each text at "12".
TEST_F(KeypadTest, WithoutATargetOnlyAllClearActs) {
  fields.SetAll("12");
  for (Key key : kAllKeys)
    if (key != Key::AllClear) Press(key);
  for (const auto& field : fields.fields) EXPECT_EQ(field.text, "12") << field.name;
  Press(Key::AllClear);
  for (const auto& field : fields.fields) EXPECT_EQ(field.text, "0") << field.name;
}

// The keypad works on whichever fields it is handed, here the gems and not the fixture's fish.
// ruby3 is its target, yet all 25 fields must be cleared.
TEST_F(KeypadTest, AllClearClearsEveryFieldWhateverTheTarget) {
  PlainFields gems{kMiningValues};
  gems.SetAll("345");
  gems["ruby3"].editing = true;
  keypad.LastInput(gems);
  keypad.Press(Key::AllClear, gems);
  ASSERT_EQ(gems.size(), 25u);
  for (const auto& field : gems.fields) EXPECT_EQ(field.text, "0") << field.name;
}

// Clear leaves "0" in the target, not an empty text, and the field beside it keeps its 45.
TEST_F(KeypadTest, ClearEmptiesOnlyTheTarget) {
  fields.SetAll("45");
  Edit("piranha5");
  Press(Key::Clear);
  EXPECT_EQ(fields["piranha5"].text, "0");
  EXPECT_EQ(fields["piranha4"].text, "45");
}

}  // namespace
}  // namespace calc
