/*
 * Drives the mining panel in a headless scene and checks what a player would see there: field
 * texts, the total line, the error colour and the outline of the keypad's target. The tests build
 * the panel, step a frame, change counts by keypad, by typing or by setting text directly, then
 * step again before they read the labels. Expected totals come from the unit values, which the
 * cases reveal: topaz1 is worth 3, ruby2 40 and diamond5 900.
 */
#include <gtest/gtest.h>

#include "panel_scene.h"

namespace calc {
namespace {

using MiningPanelTest = PanelScene;

struct GemCase {
  int classIndex;  // -1: every field
  std::string count;
  std::string total;
};

class GemTotalsTest : public PanelScene, public testing::WithParamInterface<GemCase> {};

TEST_P(GemTotalsTest, ShowsTheSumOfCountTimesValue) {
  MiningCal& mining = BuildMining();
  Frame();
  SetCounts(mining, GetParam().count, GetParam().classIndex);
  Frame();
  EXPECT_EQ(Label("total"), "Total: " + GetParam().total);
}

// A 1 in column 0 of all five gems gives 68, the sum of their class one values. Column 4 pays
// thirty times that, 2040, and column 2 four times, so a count of -1 there gives -272. Full fields
// give 99999 x 3196.
INSTANTIATE_TEST_SUITE_P(Gems, GemTotalsTest,
                         testing::Values(GemCase{0, "1", "68"}, GemCase{4, "1", "2040"},
                                         GemCase{-1, "99999", "319596804"}, GemCase{2, "-1", "-272"}));

TEST_F(MiningPanelTest, KeypadEntryFollowsTheSameRules) {
  MiningCal& mining = BuildMining();
  Frame();
  Tap("topaz1");
  Tap("btn3");
  Tap("btn00");
  EXPECT_EQ(Field("topaz1").text(), "300");
  EXPECT_EQ(Label("total"), "Total: 900");
  // A field takes five digits: 300 accepts two of these three fours and the third is dropped.
  PressKey("btn4", 3);
  Frame();
  EXPECT_EQ(Field("topaz1").text(), "30044");
  // C sets the count to 0, so the 3 replaces that zero, and deleting the only digit leaves "0"
  // rather than an empty text.
  PressKey("btnC");
  PressKey("btn3");
  PressKey("btnDel");
  Frame();
  EXPECT_EQ(Field("topaz1").text(), "0");
  EXPECT_EQ(mining.lastActive(), "topaz1");
}

TEST_F(MiningPanelTest, AllClearClearsEveryGemWithoutATarget) {
  MiningCal& mining = BuildMining();
  Frame();
  // The texts are set without giving any field the focus, so the keypad has no target when AC is
  // tapped.
  SetCounts(mining, "12");
  Frame();
  EXPECT_FALSE(mining.lastActive().has_value());
  Tap("btnAC");
  int cleared = 0;
  for (const auto& kind : mining.kinds)
    for (auto* field : kind.fields) cleared += field->text() == "0";
  EXPECT_EQ(cleared, 25);
  EXPECT_EQ(Label("total"), "Total: 0");
}

TEST_F(MiningPanelTest, ATextThatIsNotANumberKeepsTheLastTotal) {
  MiningCal& mining = BuildMining();
  Frame();
  Field("ruby2").set_text("5");
  Frame();
  // With ruby3 unreadable, raising ruby2 from 5 to 6 must not show: the total stays at 5 x 40 =
  // 200 instead of moving to 240.
  Field("ruby3").set_text("-");
  Field("ruby2").set_text("6");
  Frame();
  EXPECT_EQ(Label("total"), "Total: 200");
  EXPECT_EQ(Field("ruby3").target()->color, mining.errorColor);
  // AC also overwrites the "-", which makes the sum computable again.
  PressKey("btnAC");
  Frame();
  EXPECT_EQ(Label("total"), "Total: 0");
}

TEST_F(MiningPanelTest, ScriptsReachTheKeypadOfTheShownPanel) {
  Calculator& fish = BuildFish();
  MiningCal& mining = BuildMining();
  Frame();
  platform::GameObject& fishContent = fish.transform().parent()->gameObject();
  platform::GameObject& miningContent = mining.transform().parent()->gameObject();
  // Both panels use the same names for their buttons and total line, and lookup by name finds
  // active objects, so one panel has to be hidden before a name such as "btn2" means the other's.
  fishContent.SetActive(false);
  Focus("diamond5");
  Tap("btn2");
  EXPECT_EQ(Field("diamond5").text(), "2");
  EXPECT_EQ(Label("total"), "Total: 1800");
  miningContent.SetActive(false);
  fishContent.SetActive(true);
  Focus("crab1");
  Tap("btn2");
  EXPECT_EQ(Field("crab1").text(), "2");
  EXPECT_EQ(Label("total"), "Total: 640");
}


// Typing into a field that shows "0", one key a frame as a user types.
struct TypingCase {
  std::vector<std::string> keys;  // "Backspace" or typed text
  std::string shown;
  std::string total;
};

class TypedCountsTest : public PanelScene, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypedCountsTest, FollowTheKeypadRule) {
  BuildMining();
  Frame();
  Tap("topaz1");
  for (const std::string& key : GetParam().keys) {
    if (key == "Backspace") {
      // The key is held for one frame and released for the next, which makes one separate press of
      // it.
      engine.input.SetKey(platform::KeyCode::Backspace, true);
      Frame();
      engine.input.SetKey(platform::KeyCode::Backspace, false);
      Frame();
    } else {
      Type(key);
    }
  }
  Frame();
  EXPECT_EQ(Field("topaz1").text(), GetParam().shown);
  EXPECT_EQ(Field("topaz1").caretPosition(), GetParam().shown.size()) << "the caret stays at the end";
  EXPECT_EQ(Label("total"), "Total: " + GetParam().total);
}

// The first digit replaces the shown zero, repeated zeros stay one zero, and a minus counts at the
// front only: 2, -, x, 6 leaves 26, worth 26 x 3 = 78.
INSTANTIATE_TEST_SUITE_P(
    Typing, TypedCountsTest,
    testing::Values(TypingCase{{"1", "2", "3", "4", "5"}, "12345", "37035"},
                    TypingCase{{"Backspace", "5", "3"}, "53", "159"},
                    TypingCase{{"0", "0", "7"}, "7", "21"},
                    TypingCase{{"-", "4"}, "-4", "-12"},
                    TypingCase{{"2", "-", "x", "6"}, "26", "78"}));

TEST_F(MiningPanelTest, TheKeypadsTargetIsOutlinedUntilAnotherIsChosen) {
  BuildMining();
  Frame();
  EXPECT_FALSE(platform::GameObject::Find("targetMark")) << "no target, no outline";
  Tap("ruby2");
  platform::GameObject* mark = platform::GameObject::Find("targetMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->transform().parent(), &Field("ruby2").transform());
  EXPECT_EQ(mark->GetComponent<platform::RectTransform>()->ScreenRect(),
            Named<platform::RectTransform>("ruby2").ScreenRect());
  Tap("btn4");
  // Tapping a keypad button must not take the target away, or the digit would have no field to go
  // to.
  EXPECT_EQ(mark->transform().parent(), &Field("ruby2").transform()) << "the keypad keeps its target";
  Focus("diamond5");
  Frame();
  // Read through the pointer found earlier: one outline object moves from field to field.
  EXPECT_EQ(mark->transform().parent(), &Field("diamond5").transform());
  auto* top = mark->transform().Find("top")->gameObject().GetComponent<platform::Image>();
  EXPECT_EQ(top->color, ui.style().fillColor);
}

}  // namespace
}  // namespace calc
