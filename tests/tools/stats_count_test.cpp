// The materials list without the panel: counting the placed items, their
// pictures and cells, the two orders, the total and the copied text.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tools/stats.h"

namespace tools {
namespace {

// Tests CountItems on real objects, then SortStats, StatsText and TotalAmount on entries made by
// hand. The counting tests place items under one root, pass that root's transform to CountItems
// and look at the vector it fills. The order and text tests need no engine: their entries carry a
// name and an amount, with no picture and no cells. Names cuts a list down to its names, so one
// comparison checks both which entries exist and their order.
Stats Entry(const char* name, int amount) { return Stats{name, amount, nullptr, {}}; }

std::vector<std::string> Names(const std::vector<Stats>& stats) {
  std::vector<std::string> names;
  for (const Stats& entry : stats) names.push_back(entry.name);
  return names;
}

class StatsCount : public ::testing::Test {
 protected:
  // Items hang directly under `root`, and the cell is stored as the local position, which the
  // tests later expect back in `cells`. Without a picture the renderer is still added, with a null
  // sprite.
  platform::GameObject* Place(const char* name, platform::Vector2 cell, const platform::SpritePtr& picture = nullptr) {
    auto* item = platform::GameObject::Create(name, &root->transform());
    item->transform().set_localPosition({cell.x, cell.y, 0});
    item->AddComponent<platform::SpriteRenderer>()->sprite = picture;
    return item;
  }
  static platform::SpritePtr Picture(const char* name) {
    return platform::Sprite::Create(platform::Texture::Fixed(platform::Bitmap(1, 1)), 1, {0.5f, 0.5f}, name);
  }

  // Must stay above `root`: members are initialised in the order they are declared, so the engine
  // exists before the first object is created.
  platform::Engine engine;
  platform::GameObject* root = platform::GameObject::Create("Block Placement");
};

TEST_F(StatsCount, ItemsCountInOrderOfFirstAppearanceWithTheirCellsAndFirstPicture) {
  const platform::SpritePtr stone = Picture("Stone"), mossy = Picture("Stone 2"), soil = Picture("Soil Block");
  Place("Stone", {1, 2}, stone);
  Place("Soil Block", {-3, 4}, soil);
  Place("Stone", {5, -6}, mossy);  // a variant: the entry keeps the first picture
  Place("Custom 3", {0, 0});
  std::vector<Stats> stats;
  CountItems(root->transform(), stats);
  // An ASSERT, because the lines below index up to stats[2] and would read past the end of a
  // shorter list.
  ASSERT_EQ(Names(stats), (std::vector<std::string>{"Stone", "Soil Block", "Custom 3"}));
  EXPECT_EQ(stats[0].amount, 2);
  // Both objects are named "Stone" though the second picture is named "Stone 2", so entries are
  // grouped by the object's name.
  EXPECT_EQ(stats[0].icon, stone);
  EXPECT_EQ(stats[0].cells, (std::vector<platform::Vector2>{{1, 2}, {5, -6}}));
  EXPECT_EQ(stats[1].icon, soil);
  EXPECT_EQ(stats[2].amount, 1) << "custom blocks are materials too";
}

TEST_F(StatsCount, GlowPicturesAreNotMaterialsAndNamesAreComparedExactly) {
  auto* lamp = Place("Oil Lantern", {0, 0});
  // The glow is a child of the lamp, one level below the items directly under the root, and must
  // add no entry of its own.
  platform::GameObject::Create("Lantern Glow", &lamp->transform());
  auto* sun = Place("Artificial Sun", {1, 0});
  platform::GameObject::Create("Sun Glow", &sun->transform());
  Place("stone", {2, 0});
  Place("Stone", {3, 0});
  std::vector<Stats> stats;
  CountItems(root->transform(), stats);
  EXPECT_EQ(Names(stats), (std::vector<std::string>{"Oil Lantern", "Artificial Sun", "stone", "Stone"}));
}

TEST_F(StatsCount, ObjectsOnTheirWayOutAreNotCounted) {
  Place("Stone", {0, 0});
  // No frame runs between Destroy and the count, so an item must drop out as soon as it is marked.
  platform::Destroy(Place("Stone", {1, 0}));
  std::vector<Stats> stats;
  CountItems(root->transform(), stats);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].amount, 1);
}

TEST(StatsOrder, ByCountMostFirstAndTiesInOrderOfAppearance) {
  // Door and Anvil tie at 2 and stand against the alphabet, so breaking ties by name would fail
  // here.
  std::vector<Stats> stats{Entry("Door", 2), Entry("Soil Block", 9), Entry("Anvil", 2), Entry("Zinc", 12)};
  SortStats(stats, StatsOrder::ByCount);
  EXPECT_EQ(Names(stats), (std::vector<std::string>{"Zinc", "Soil Block", "Door", "Anvil"}));
}

TEST(StatsOrder, ByNameWithCaseAndAccentsFolded) {
  // Plain byte order would put "Étoile" after "stone"; folded, it sorts as an e, between Door and
  // stone. Digits compare one by one, so "Custom 10" comes before "Custom 2".
  std::vector<Stats> stats{Entry("stone", 1), Entry("Étoile", 1), Entry("Anvil", 5), Entry("Door", 2),
                           Entry("Custom 10", 1), Entry("Custom 2", 1)};
  SortStats(stats, StatsOrder::ByName);
  EXPECT_EQ(Names(stats), (std::vector<std::string>{"Anvil", "Custom 10", "Custom 2", "Door", "Étoile", "stone"}));
}

TEST(StatsText, TheLinesAsShownThenTheTotal) {
  EXPECT_EQ(StatsText({Entry("Soil Block", 12)}), " \u2022 Soil Block x 12\nTotal: 12");
  EXPECT_EQ(StatsText({Entry("Soil Block", 2), Entry("Oil Lantern", 1), Entry("Wire", 1000)}),
            " \u2022 Soil Block x 2\n \u2022 Oil Lantern x 1\n \u2022 Wire x 1000\nTotal: 1003");
  EXPECT_EQ(TotalAmount({Entry("A", 3), Entry("B", 4)}), 7);
  EXPECT_EQ(StatsText({}), "") << "no materials, no text";
}

}  // namespace
}  // namespace tools
