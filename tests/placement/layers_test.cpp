#include <gtest/gtest.h>

#include "placement/category.h"
#include "placement/layers.h"

namespace placement {
namespace {

using platform::LayerMask;
using storage::ItemType;

int Layer(const char* name) { return LayerMask::NameToLayer(name); }

struct RemovalCase {
  ItemType hand;
  const char* layer;
  bool removable;
};

class RemovalRuleTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalRuleTest, FollowsTheRemovalTable) {
  EXPECT_EQ(CanRemove(GetParam().hand, Layer(GetParam().layer)), GetParam().removable)
      << "hand " << storage::ItemTypeName(GetParam().hand) << ", item on " << GetParam().layer;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemovalRuleTest,
    testing::Values(RemovalCase{ItemType::Blocks, "Blocks", true}, RemovalCase{ItemType::Blocks, "Props", true},
                    RemovalCase{ItemType::Blocks, "Backgrounds", false}, RemovalCase{ItemType::Blocks, "Wires", false},
                    RemovalCase{ItemType::Props, "Props", true}, RemovalCase{ItemType::Props, "Blocks", true},
                    RemovalCase{ItemType::Props, "Specials", false},
                    RemovalCase{ItemType::Backgrounds, "Backgrounds", true},
                    RemovalCase{ItemType::Backgrounds, "Blocks", false},
                    RemovalCase{ItemType::Specials, "Specials", true}, RemovalCase{ItemType::Specials, "Props", false},
                    RemovalCase{ItemType::Wires, "Wires", true}, RemovalCase{ItemType::Wires, "Blocks", false},
                    RemovalCase{ItemType::Blocks, "Protected", false},
                    RemovalCase{ItemType::Specials, "Protected", false},
                    RemovalCase{ItemType{9}, "Specials", true}, RemovalCase{ItemType{9}, "Blocks", false}));

TEST(OccupancyLayers, EachSetHoldsItsOwnLayerTheFrameAndBlocksSharesWithProps) {
  for (ItemType type : storage::kItemTypes) {
    EXPECT_TRUE(DefaultOccupancyLayers(type).Contains(CategoryLayer(type))) << storage::ItemTypeName(type);
    EXPECT_TRUE(DefaultOccupancyLayers(type).Contains(ProtectedLayer()))
        << storage::ItemTypeName(type) << ": the base rows take their cells";
  }
  EXPECT_EQ(DefaultOccupancyLayers(ItemType::Blocks).value, LayerMask::GetMask("Blocks", "Props", "Protected"));
  EXPECT_EQ(DefaultOccupancyLayers(ItemType::Props).value, LayerMask::GetMask("Blocks", "Props", "Protected"));
  EXPECT_FALSE(DefaultOccupancyLayers(ItemType::Wires).Contains(Layer("Blocks")))
      << "a wire may be laid over a block";
  EXPECT_FALSE(DefaultOccupancyLayers(ItemType::Backgrounds).Contains(Layer("Blocks")));
}

struct CategoryCase {
  ItemType type;
  const char* folder;
  int zIndex;
  const char* layer;
};

class CategoryTableTest : public testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTableTest, GivesFolderDrawingOrderAndLayer) {
  EXPECT_EQ(CategoryFolder(GetParam().type), GetParam().folder);
  EXPECT_EQ(CategoryOf(GetParam().type).ZIndex, GetParam().zIndex);
  EXPECT_EQ(CategoryLayer(GetParam().type), Layer(GetParam().layer));
}

INSTANTIATE_TEST_SUITE_P(Categories, CategoryTableTest,
                         testing::Values(CategoryCase{ItemType::Blocks, "Planner/Blocks", 3, "Blocks"},
                                         CategoryCase{ItemType::Backgrounds, "Planner/Backgrounds", 1, "Backgrounds"},
                                         CategoryCase{ItemType::Props, "Planner/Props", 4, "Props"},
                                         CategoryCase{ItemType::Specials, "Planner/Specials", 5, "Specials"},
                                         CategoryCase{ItemType::Wires, "Planner/Wires", 6, "Wires"},
                                         CategoryCase{ItemType{-3}, "Planner/-3", 5, "Specials"}));

}  // namespace
}  // namespace placement
