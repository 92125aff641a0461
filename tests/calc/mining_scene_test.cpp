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
  PressKey("btn4", 3);
  Frame();
  EXPECT_EQ(Field("topaz1").text(), "30044");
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
  Field("ruby3").set_text("-");
  Field("ruby2").set_text("6");
  Frame();
  EXPECT_EQ(Label("total"), "Total: 200");
  EXPECT_EQ(Field("ruby3").target()->color, mining.errorColor);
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

}  // namespace
}  // namespace calc
