// Counting objects by name and the statistics text, without the panel.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tools/stats.h"

namespace tools {
namespace {

// Runs the two steps in order, entries to lines and then lines to one string, so the text tests
// compare the whole result, separators included.
std::string TextOf(const std::vector<Stats>& stats) {
  std::vector<std::string> lines;
  StatsLines(stats, lines);
  return JoinLines(lines);
}

TEST(StatsCount, EntriesStandInOrderOfFirstAppearance) {
  std::vector<Stats> stats;
  // The order can't be alphabetical: Soil Block is met before Door and has to stay ahead of it.
  for (const char* name : {"Stone", "Soil Block", "Stone", "Door", "Soil Block", "Stone"}) CountName(stats, name);
  // An assert rather than an expect, because the indexing below would read past the end of a
  // shorter vector.
  ASSERT_EQ(stats.size(), 3u);
  EXPECT_EQ(stats[0].name, "Stone");
  EXPECT_EQ(stats[0].amount, 3);
  EXPECT_EQ(stats[1].name, "Soil Block");
  EXPECT_EQ(stats[1].amount, 2);
  EXPECT_EQ(stats[2].name, "Door");
  EXPECT_EQ(stats[2].amount, 1);
}

TEST(StatsCount, NamesAreComparedExactly) {
  std::vector<Stats> stats;
  // A difference in case or one trailing blank is enough to make a separate entry.
  for (const char* name : {"Stone", "stone", "Stone "}) CountName(stats, name);
  EXPECT_EQ(stats.size(), 3u);
}

TEST(StatsText, TwelveSoilBlocksMakeOneLineWithALeadingBlank) {
  std::vector<Stats> stats;
  for (int i = 0; i < 12; ++i) CountName(stats, "Soil Block");
  EXPECT_EQ(TextOf(stats), " \u2022 Soil Block x 12");
}

TEST(StatsText, LinesAreJoinedByLineFeedsWithNoneAfterTheLast) {
  // An amount of 1 is still written out, and 1000 gets no thousands separator.
  std::vector<Stats> stats{{"Soil Block", 2}, {"Sun Glow", 1}, {"Lantern", 1000}};
  EXPECT_EQ(TextOf(stats), " \u2022 Soil Block x 2\n \u2022 Sun Glow x 1\n \u2022 Lantern x 1000");
}

TEST(StatsText, NoEntriesMakeNoText) { EXPECT_EQ(TextOf({}), ""); }

TEST(StatsCount, EveryObjectBelowTheRootCountsDepthFirstTheRootExcluded) {
  platform::Engine engine;
  auto* root = platform::GameObject::Create("Block Placement");
  auto* lamp = platform::GameObject::Create("Lantern", &root->transform());
  // This grandchild tells the walk orders apart: depth first puts Lantern Glow ahead of Soil
  // Block, while breadth first would put it after Block Placement.
  platform::GameObject::Create("Lantern Glow", &lamp->transform());
  platform::GameObject::Create("Soil Block", &root->transform());
  auto* sun = platform::GameObject::Create("Sun", &root->transform());
  platform::GameObject::Create("Sun Glow", &sun->transform());
  // Adds to the entry made by the first Lantern, which keeps its place at the front with amount 2.
  platform::GameObject::Create("Lantern", &root->transform());
  // Shares the root's name, so an amount of 1 shows that the root itself is left out but a
  // namesake below it is not.
  platform::GameObject::Create("Block Placement", &root->transform());
  std::vector<Stats> stats;
  CountBelow(root->transform(), stats);
  EXPECT_EQ(TextOf(stats),
            " \u2022 Lantern x 2\n \u2022 Lantern Glow x 1\n \u2022 Soil Block x 1\n \u2022 Sun x 1\n"
            " \u2022 Sun Glow x 1\n \u2022 Block Placement x 1");
}

TEST(StatsCount, ObjectsOnTheirWayOutAreNotCounted) {
  platform::Engine engine;
  auto* root = platform::GameObject::Create("Block Placement");
  platform::GameObject::Create("Stone", &root->transform());
  // The count follows with no engine step in between, so an object must drop out as soon as
  // Destroy is called on it; otherwise the amount would be 2.
  platform::Destroy(platform::GameObject::Create("Stone", &root->transform()));
  std::vector<Stats> stats;
  CountBelow(root->transform(), stats);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].amount, 1);
}

}  // namespace
}  // namespace tools
