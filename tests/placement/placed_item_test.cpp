#include <gtest/gtest.h>

#include "placement/grid.h"

#include "placement/layers.h"
#include "placement/placed_item_index.h"
#include "placed_items_fixture.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace placement::testing {
namespace {

using platform::GameObject;
using platform::LayerMask;
using platform::Vector3;
using storage::ItemType;

struct MadeCase {
  ItemType type;
  const char* layer;
  float opacity;
};

class CreatePlacedItemTest : public PlacedItemsTest, public ::testing::WithParamInterface<MadeCase> {};

TEST_P(CreatePlacedItemTest, BuildsTheItemOnItsCategoryLayer) {
  pictures.Add("Temp", 32, 64);
  auto record = std::make_shared<Items>(Items{"Thing", platform::Resources::LoadSprite("Temp"), GetParam().type, 7});
  GameObject* item = CreatePlacedItem(*root, record, record->sprite, {2, -3, 0});
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name(), "Thing");
  EXPECT_EQ(item->transform().parent(), root);
  EXPECT_EQ(item->transform().position(), Vector3(2, -3, 0));
  EXPECT_EQ(item->layer(), LayerMask::NameToLayer(GetParam().layer));
  auto* renderer = item->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(renderer->sortingOrder, 7);
  EXPECT_EQ(renderer->sprite, record->sprite);
  EXPECT_FLOAT_EQ(renderer->color.a, GetParam().opacity);
  EXPECT_EQ(renderer->color.r, 1.0f);
  EXPECT_EQ(Placed(item).item, record) << "the item holds the record itself";

  auto* collider = item->GetComponent<platform::BoxCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->bounds(), (platform::Rect{1.5f, -4, 1, 2})) << "fitted to the picture";
  EXPECT_EQ(platform::Physics2D::OverlapPoint({2, -2.5f}), collider) << "occupies its cell at once";
}

INSTANTIATE_TEST_SUITE_P(Categories, CreatePlacedItemTest,
                         ::testing::Values(MadeCase{ItemType::Blocks, "Blocks", 1},
                                           MadeCase{ItemType::Backgrounds, "Backgrounds", 1},
                                           MadeCase{ItemType::Props, "Props", 1},
                                           MadeCase{ItemType::Specials, "Specials", 1},
                                           MadeCase{ItemType::Wires, "Wires", 0.5f},
                                           MadeCase{ItemType{42}, "Specials", 1}));

TEST_F(PlacedItemsTest, OpaqueItemsDrawWiresFully) {
  auto record = std::make_shared<Items>(Items{"Wire", nullptr, ItemType::Wires, 6});
  GameObject* wire = CreatePlacedItem(*root, record, nullptr, {0, 0, 0}, PlacedOpacity::Opaque);
  EXPECT_FLOAT_EQ(wire->GetComponent<platform::SpriteRenderer>()->color.a, 1.0f);
}

TEST_F(PlacedItemsTest, NoRecordMakesNoItem) {
  EXPECT_EQ(CreatePlacedItem(*root, nullptr, nullptr, {0, 0, 0}), nullptr);
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(PlacedItemsTest, PicturesAreLookedForInCategoryThenAltThenSwitch) {
  pictures.AddAll({"Planner/Blocks/Both", "Planner/Alt/Both", "Planner/Alt/Only Alt", "Planner/Switch/Only Alt",
                   "Planner/Switch/Only Switch", "Planner/Props/Prop"});
  platform::Resources::ClearCache();
  EXPECT_EQ(FindItemSprite("Both", ItemType::Blocks), platform::Resources::LoadSprite("Planner/Blocks/Both"));
  EXPECT_EQ(FindItemSprite("Only Alt", ItemType::Blocks), platform::Resources::LoadSprite("Planner/Alt/Only Alt"));
  EXPECT_EQ(FindItemSprite("Only Switch", ItemType::Blocks),
            platform::Resources::LoadSprite("Planner/Switch/Only Switch"));
  EXPECT_EQ(FindItemSprite("Prop", ItemType::Blocks), nullptr) << "another category's folder is not searched";
  EXPECT_EQ(FindItemSprite("../Both", ItemType::Blocks), nullptr);
}

TEST_F(PlacedItemsTest, SoilBlockIsTheFallbackRecord) {
  pictures.Add("Planner/Blocks/Soil Block");
  auto soil = SoilBlockRecord();
  EXPECT_EQ(soil->name, "Soil Block");
  EXPECT_EQ(soil->spriteName(), "Soil Block");
  EXPECT_EQ(soil->type, ItemType::Blocks);
  EXPECT_EQ(soil->ZIndex, 3);
}

TEST_F(PlacedItemsTest, IndexFindsTheFirstLiveItemAtAPositionAndForgetsDestroyedOnes) {
  GameObject* first = Place("A", ItemType::Blocks, {1, 1, 0});
  GameObject* second = Place("B", ItemType::Wires, {1, 1, 0});
  Place("C", ItemType::Blocks, {1, 2, 0});
  auto& index = PlacedItemIndex::Of(*root);
  auto any = [](const BlockSystem&) { return true; };
  auto wires = [](const BlockSystem& b) { return b.item->type == ItemType::Wires; };
  EXPECT_EQ(index.FindFirst({1, 1, 0}, any), &Placed(first));
  EXPECT_EQ(index.FindFirst({1, 1.000001f, 0}, wires), &Placed(second));
  EXPECT_EQ(index.FindFirst({1, 1.01f, 0}, any), nullptr);

  platform::Destroy(first);
  EXPECT_EQ(index.FindFirst({1, 1, 0}, any), &Placed(second)) << "a doomed item is passed by at once";
  Step();
  EXPECT_EQ(index.size(), 2u);
}

TEST_F(PlacedItemsTest, IndexLooksAcrossCellBordersForItemsOffTheGrid) {
  GameObject* half = Place("A", ItemType::Blocks, {2.5f, 0.5f, 0});
  auto any = [](const BlockSystem&) { return true; };
  EXPECT_EQ(PlacedItemIndex::Of(*root).FindFirst({2.499999f, 0.500001f, 0}, any), &Placed(half));
}

// Items are filed in an array around the world and in a map beyond it:
// both, and the cells either side of where one ends, find and forget alike.
TEST_F(PlacedItemsTest, IndexFindsAndForgetsItemsNearAndFarFromTheWorld) {
  const Vector3 places[] = {{0, 0, 0}, {kMaxCellX + 16.f, kMinCellY - 16.f, 0}, {kMaxCellX + 17.f, 0, 0},
                            {0, kMinCellY - 17.f, 0}, {-5000, 70000, 0}, {1e9f, -1e9f, 0}};
  auto any = [](const BlockSystem&) { return true; };
  auto& index = PlacedItemIndex::Of(*root);
  std::vector<GameObject*> placed;
  for (const Vector3& at : places) placed.push_back(Place("A", ItemType::Blocks, at));
  Step();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(index.FindFirst(places[i], any), &Placed(placed[i]));
    platform::Destroy(placed[i]);
  }
  Step();
  EXPECT_EQ(index.size(), 0u);
  for (const Vector3& at : places) EXPECT_EQ(index.FindFirst(at, any), nullptr);
}

}  // namespace
}  // namespace placement::testing
