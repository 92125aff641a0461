/*
 * Drives the whole calculator panel through frames, taps and typed keys, then reads its fields and
 * labels back. A test builds the fish panel, lets a frame pass, changes texts and lets another
 * frame pass before it looks, because totals, bonus rows and mended texts appear at the panel's
 * refresh. The parameterized suites run one such path over a table of inputs, and the remaining
 * tests cover the toggle, unreadable texts and a hidden panel.
 */
#include <gtest/gtest.h>

#include "calc/keypad.h"
#include "panel_scene.h"

namespace calc {
namespace {

using FishPanelTest = PanelScene;

TEST_F(FishPanelTest, KeypadWritesIntoTheFieldPressedLast) {
  BuildFish();
  Frame();
  Tap("dumbFish2");
  Tap("btn7");
  EXPECT_EQ(Field("dumbFish2").text(), "7");
  // The tapped key takes the focus away, so the next key must reach the field through the
  // remembered target and not through the focus.
  EXPECT_FALSE(Field("dumbFish2").isFocused());
  Tap("btn00");
  EXPECT_EQ(Field("dumbFish2").text(), "700");
  // 700 fish at 10 each. No Frame() call comes before this, so the tap itself has to bring the
  // refresh.
  EXPECT_EQ(Label("total"), "Total: 7000");
}

struct EntryCase {
  std::string start;
  std::vector<std::string> keys;
  std::string shownAfterRefresh;
};

class KeypadEntryTest : public PanelScene, public testing::WithParamInterface<EntryCase> {};

TEST_P(KeypadEntryTest, EditsTheTargetAndTheRefreshMendsIt) {
  Calculator& calculator = BuildFish();
  Frame();
  Field("tuna3").set_text(GetParam().start);
  Focus("tuna3");
  // Without this target the keys would have nothing to edit, and the cases that expect "0" could
  // pass for the wrong reason.
  ASSERT_EQ(calculator.lastActive(), "tuna3");
  for (const std::string& key : GetParam().keys) PressKey(key);
  Frame();
  EXPECT_EQ(Field("tuna3").text(), GetParam().shownAfterRefresh);
}

// The texts are those after the refresh: deleting the only digit leaves an empty text that is
// shown as 0, and six ones are cut to five. In the last case 12 becomes 1200 and then 12009.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadEntryTest,
    testing::Values(EntryCase{"0", {"btn7"}, "7"}, EntryCase{"0", {"btn7", "btn00"}, "700"},
                    EntryCase{"0", {"btn0"}, "0"}, EntryCase{"0", {"btn00"}, "0"},
                    EntryCase{"0", {"btn1", "btn1", "btn1", "btn1", "btn1", "btn1"}, "11111"},
                    EntryCase{"7", {"btnDel"}, "0"}, EntryCase{"4321", {"btnC"}, "0"},
                    EntryCase{"12", {"btn00", "btn9"}, "12009"}));

TEST_F(FishPanelTest, TypedDigitsCountAndTheSixthIsDropped) {
  BuildFish();
  Frame();
  Field("dumbFish1").set_text("1");
  Tap("dumbFish1");
  Type("23456");
  EXPECT_EQ(Field("dumbFish1").text(), "123456");
  // The sixth digit stays visible until this refresh cuts it off; the total is then 12345 times 5,
  // or 61725.
  Frame();
  EXPECT_EQ(Field("dumbFish1").text(), "12345");
  EXPECT_EQ(Label("total"), "Total: 61725");
}

TEST_F(FishPanelTest, WithoutATargetOnlyAllClearActs) {
  Calculator& calculator = BuildFish();
  Frame();
  SetCounts(calculator, "3");
  Frame();
  // With the same count in each field, a key that wrote anywhere would show. AllClear waits for
  // its own step because it needs no target.
  for (Key key : kAllKeys)
    if (key != Key::AllClear) PressKey(std::string(KeyButtonName(key)));
  Frame();
  for (const auto& kind : calculator.kinds)
    for (auto* field : kind.fields) EXPECT_EQ(field->text(), "3") << field->gameObject().name();
  PressKey("btnAC");
  Frame();
  for (const auto& kind : calculator.kinds)
    for (auto* field : kind.fields) EXPECT_EQ(field->text(), "0") << field->gameObject().name();
  EXPECT_EQ(Label("total"), "Total: 0");
}

struct FishTotalCase {
  std::string field;  // empty: every field of `classIndex`, or all with -1
  int classIndex;
  std::string count;
  std::string total;
};

class FishTotalsTest : public PanelScene, public testing::WithParamInterface<FishTotalCase> {};

TEST_P(FishTotalsTest, ShowsTheSumOfCountTimesValue) {
  Calculator& calculator = BuildFish();
  Frame();
  if (GetParam().field.empty())
    SetCounts(calculator, GetParam().count, GetParam().classIndex);
  else
    Field(GetParam().field).set_text(GetParam().count);
  Frame();
  EXPECT_EQ(Label("total"), "Total: " + GetParam().total);
}

// A single carp2 is worth 80, and crab5 at 9600 shows that negative counts are subtracted. With
// 99999 in each field the sum is 99999 x 30875, which no longer fits a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Catches, FishTotalsTest,
                         testing::Values(FishTotalCase{"carp2", 0, "1", "80"}, FishTotalCase{"", 4, "1", "17800"},
                                         FishTotalCase{"", -1, "99999", "3087469125"},
                                         FishTotalCase{"crab5", 0, "-2", "-19200"}));

struct BonusCase {
  std::string field;
  std::string count;
  std::string total, plus1, plus3, plus5;
};

class BonusRowsTest : public PanelScene, public testing::WithParamInterface<BonusCase> {};

TEST_P(BonusRowsTest, RoundHalvesToEven) {
  BuildFish();
  Frame();
  Field(GetParam().field).set_text(GetParam().count);
  Frame();
  EXPECT_EQ(Label("total"), "Total: " + GetParam().total);
  EXPECT_EQ(Label("perk1"), "+1%: " + GetParam().plus1);
  EXPECT_EQ(Label("perk3"), "+3%: " + GetParam().plus3);
  EXPECT_EQ(Label("perk5"), "+5%: " + GetParam().plus5);
}

INSTANTIATE_TEST_SUITE_P(Totals, BonusRowsTest,
                         testing::Values(BonusCase{"dumbFish4", "1", "50", "50", "52", "52"},
                                         BonusCase{"dumbFish3", "5", "150", "152", "154", "158"},
                                         BonusCase{"dumbFish3", "1", "30", "30", "31", "32"}));

TEST_F(FishPanelTest, ATextThatIsNotANumberKeepsTheLastResultsAndShowsTheField) {
  Calculator& calculator = BuildFish();
  Frame();
  Field("carp2").set_text("2");
  Frame();
  platform::Graphic* background = Field("halibut1").target();
  ASSERT_NE(background, nullptr);
  const platform::Color normal = background->color;
  // A lone minus sign is not a number. While it stands there, the third carp must not count
  // either: the total stays at 2 x 80 = 160 and its +5% row at 168.
  Field("halibut1").set_text("-");
  Field("carp2").set_text("3");
  Frame();
  EXPECT_EQ(Label("total"), "Total: 160");
  EXPECT_EQ(Label("perk5"), "+5%: 168");
  EXPECT_EQ(background->color, calculator.errorColor);
  // Once the text can be read, both changes count: 3 x 80 less one halibut1 at 20 gives 220.
  Field("halibut1").set_text("-1");
  Frame();
  EXPECT_EQ(Label("total"), "Total: 220");
  EXPECT_EQ(background->color, normal);
}

TEST_F(FishPanelTest, TheToggleHidesAndShowsTheBonusRows) {
  Calculator& calculator = BuildFish();
  Frame();
  struct State {
    std::string label;
    bool rowsShown;
    float totalBoxY, fishBoxBottom;
  };
  auto current = [&] {
    return State{calculator.toggleBtnText->text, calculator.perkBox[1]->activeSelf(),
                 calculator.totalBox->anchoredPosition.y, calculator.fishBox->offsetMin().y};
  };
  auto expect = [&](const State& want) {
    State now = current();
    EXPECT_EQ(now.label, want.label);
    EXPECT_EQ(now.rowsShown, want.rowsShown);
    EXPECT_EQ(now.totalBoxY, want.totalBoxY);
    EXPECT_EQ(now.fishBoxBottom, want.fishBoxBottom);
  };
  // Has to come before the first expect(), which reads perkBox[1].
  ASSERT_EQ(calculator.perkBox.size(), 3u);
  expect({"-", true, 100, 150});
  Tap("toggleBtn");
  expect({"+", false, 0, 50});
  // A hidden row is not found by name, so its label is read only after the rows are back.
  EXPECT_EQ(platform::GameObject::Find("perk3"), nullptr);
  Tap("toggleBtn");
  expect({"-", true, 100, 150});
  Field("dumbFish4").set_text("1");
  Frame();
  EXPECT_EQ(Label("perk3"), "+3%: 52");
}

// PerkToggle goes by the button's label, "-" while the rows are shown and "+" while they are
// hidden. With other text it must leave everything as it is.
TEST_F(FishPanelTest, AnUnknownToggleLabelChangesNothing) {
  Calculator& calculator = BuildFish();
  Frame();
  calculator.toggleBtnText->text = "?";
  calculator.PerkToggle();
  EXPECT_EQ(calculator.toggleBtnText->text, "?");
  EXPECT_TRUE(calculator.perkBox[0]->activeSelf());
  EXPECT_EQ(calculator.fishBox->offsetMin().y, 150);
}

TEST_F(FishPanelTest, NothingIsRefreshedWhileThePanelIsHidden) {
  Calculator& calculator = BuildFish();
  Frame();
  calculator.gameObject().SetActive(false);
  platform::InputField* tuna1 = calculator.Fields("tuna")[0];
  // A refresh would turn the empty text into 0, so a text that stays empty shows that none took
  // place.
  tuna1->set_text("");
  Frame();
  EXPECT_EQ(tuna1->text(), "");
  calculator.gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(tuna1->text(), "0");
}

}  // namespace
}  // namespace calc
