#include <gtest/gtest.h>

#include <array>
#include <set>

#include "placement/block_system.h"
#include "placement/cover_watch.h"

namespace placement {
namespace {

using platform::Rect;

class CoverWatchTest : public ::testing::Test {
 protected:
  // The items the next pass finds changed.
  std::set<const BlockSystem*> Pass() {
    std::set<const BlockSystem*> seen;
    watch.CheckChanged([&](BlockSystem& item) {
      seen.insert(&item);
      return true;
    });
    return seen;
  }

  CoverWatch watch;
  std::array<BlockSystem, 3> items;
  std::array<CoverWatch::Slot, 3> slots{CoverWatch::kNoSlot, CoverWatch::kNoSlot, CoverWatch::kNoSlot};
};

TEST_F(CoverWatchTest, NewItemsAreCheckedOnceThenOnlyWhenTheirCellChanges) {
  watch.Watch(items[0], {0, 1}, &slots[0]);
  watch.Watch(items[1], {5, 1}, &slots[1]);
  EXPECT_EQ(Pass().size(), 2u);
  EXPECT_TRUE(Pass().empty());

  watch.Touch(Rect{-0.5f, 0.5f, 1, 1});
  EXPECT_EQ(Pass(), (std::set<const BlockSystem*>{&items[0]}));
  watch.Touch(Rect{3.5f, -1.5f, 3, 4});
  EXPECT_EQ(Pass(), (std::set<const BlockSystem*>{&items[1]})) << "a box over several cells";
  watch.Touch(Rect{1.5f, 0.5f, 1, 1});
  EXPECT_TRUE(Pass().empty());
}

TEST_F(CoverWatchTest, AnItemNotCheckedStaysChanged) {
  watch.Watch(items[0], {0, 1}, &slots[0]);
  watch.CheckChanged([](BlockSystem&) { return false; });
  EXPECT_EQ(Pass().size(), 1u);
}

TEST_F(CoverWatchTest, UnwatchingKeepsTheOthersWatched) {
  for (int i = 0; i < 3; ++i) watch.Watch(items[i], {float(i) * 10, 1}, &slots[i]);
  Pass();
  watch.Unwatch(&slots[0]);
  EXPECT_EQ(slots[0], CoverWatch::kNoSlot);
  EXPECT_EQ(watch.size(), 2u);
  watch.Unwatch(&slots[0]);
  EXPECT_EQ(watch.size(), 2u) << "a second unwatch changes nothing";

  watch.Touch(Rect{19.5f, 0.5f, 1, 1});
  EXPECT_EQ(Pass(), (std::set<const BlockSystem*>{&items[2]}));
  watch.Unwatch(&slots[2]);
  watch.Touch(Rect{9.5f, 0.5f, 1, 1});
  EXPECT_EQ(Pass(), (std::set<const BlockSystem*>{&items[1]}));
}

TEST_F(CoverWatchTest, CellsFarOffTheGridAndHugeBoxesAreWatchedToo) {
  watch.Watch(items[0], {500, -700}, &slots[0]);
  watch.Watch(items[1], {0, 1}, &slots[1]);
  Pass();
  watch.Touch(Rect{499.5f, -700.5f, 1, 1});
  EXPECT_EQ(Pass(), (std::set<const BlockSystem*>{&items[0]}));
  watch.Touch(Rect{-5000, -5000, 10000, 10000});
  EXPECT_EQ(Pass().size(), 2u);
}

}  // namespace
}  // namespace placement
