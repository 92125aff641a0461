// The outfit list: what is drawn on the character by its own flag, in
// catalogue order, each name once, mounts never; over the fixture rules
// and over hand-made lists.
#include <gtest/gtest.h>

#include <set>

#include "outfit/outfit_list.h"
#include "outfit_fixture.h"

namespace {

using outfit::OutfitListText;
using outfit::WearablesData;
using outfit::WearablesList;

class OutfitListTest : public outfittest::OutfitTest {
 protected:
  std::string List() const {
    return OutfitListText(outfittest::FixtureCatalogue(),
                          [this](const WearablesData& wd) { return rules_.shown(wd.baseObj); });
  }
};

TEST_F(OutfitListTest, AShirtAloneIsOneLineWithoutALineFeed) {
  Press("shirt", "Sleeve Shirt");
  EXPECT_EQ(List(), " \u2022 Sleeve Shirt");
}

TEST_F(OutfitListTest, NothingWornGivesNoText) { EXPECT_EQ(List(), ""); }

TEST_F(OutfitListTest, ItemsComeInCatalogueOrderNotInTheOrderPutOn) {
  Press("hairs", "Spiky Hair");
  Press("shoes", "Frost Skates");
  Press("hat", "Top Hat");
  EXPECT_EQ(List(), " \u2022 Top Hat\n \u2022 Frost Skates\n \u2022 Spiky Hair");
}

TEST_F(OutfitListTest, BreakModeLayersGiveALineEach) {
  rules_.BreakAll();
  Press("hat", "Top Hat");
  Press("hat", "Green Hat");
  EXPECT_EQ(List(), " \u2022 Top Hat\n \u2022 Green Hat");
}

TEST_F(OutfitListTest, AWeaponDrawnAsItsEpicKestraLookIsLeftOut) {
  Press("epicKestra", "Kestra Shirt");
  Press("weapons", "Pistol");
  EXPECT_EQ(List(), " \u2022 Kestra Shirt");
}

TEST_F(OutfitListTest, AFaceItemDrawnAsItsDumbLookIsLeftOut) {
  Press("hat", "Dumb Hat");
  Press("beard", "Long Beard");
  EXPECT_EQ(List(), " \u2022 Dumb Hat");
}

// Hand-made lists: the same name in two lists, and a mount.
TEST(OutfitListText, SameNamesOnceAndMountsNever) {
  WearablesList list;
  auto add = [](std::vector<WearablesData>& to, const char* name) {
    to.push_back({});
    to.back().name = name;
  };
  add(list.hat, "Red Cap");
  add(list.shirt, "Red Cap");
  add(list.shirt, "Vest");
  add(list.familiars, "Lucky Charm");
  add(list.mount, "Horse");
  const std::set<std::string> drawn = {"Red Cap", "Vest", "Lucky Charm", "Horse"};
  EXPECT_EQ(OutfitListText(list, [&](const WearablesData& wd) { return drawn.count(wd.name) > 0; }),
            " \u2022 Red Cap\n \u2022 Vest\n \u2022 Lucky Charm");
}

}  // namespace
