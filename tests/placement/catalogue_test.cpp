/*
 * These tests cover how the item catalogue is filled and how a user's own pictures become sprites.
 * Handler reads picture names by category folder and turns each into an Items record in that
 * category's Inventory; TestPictures supplies the pictures, so they must be added before the
 * handler starts. FindCustomSprite is tested separately, on lists of CustomData built in place,
 * and answers null when it has no match or no usable picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/custom_sprite.h"
#include "placement/handler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "test_pictures.h"

namespace placement::testing {
namespace {

using storage::ItemType;

// Keeps the slot order, so comparing the result also checks how the catalogue is sorted.
std::vector<std::string> Names(const Inventory& inventory) {
  std::vector<std::string> names;
  for (const InventorySlot& slot : inventory.Container) names.push_back(slot.name);
  return names;
}

TEST(Inventory, AddKeepsTheRecordAndItsName) {
  Inventory inventory;
  auto record = std::make_shared<Items>(Items{"Soil Block", nullptr, ItemType::Blocks, 3});
  inventory.Add(record);
  ASSERT_EQ(inventory.Container.size(), 1u);
  // Comparing shared pointers checks identity: the slot must refer to the same record, not to an
  // equal copy.
  EXPECT_EQ(inventory.Container[0].item, record);
  EXPECT_EQ(inventory.Container[0].name, "Soil Block");
}

// Reads the catalogue when it starts, as the palette does.
struct CatalogueReader : platform::Component {
  // Must be set before the first frame, since Start follows it without a check.
  Handler* handler = nullptr;
  std::size_t blocksSeen = 0;
  void Start() override { blocksSeen = handler->invBlocks.Container.size(); }
};

class HandlerTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the pictures exist first and are destroyed only after the
  // engine has gone.
  TestPictures pictures;
  platform::Engine engine;
};

TEST_F(HandlerTest, BuildsEachCategoryFromItsFolderInNameOrder) {
  // Stone is added before Dirt to show that the order comes from sorting. The name also appears in
  // two folders, which must give two separate records.
  pictures.AddAll({"Planner/Blocks/Stone", "Planner/Blocks/Dirt", "Planner/Blocks/Soil Block", "Planner/Props/Barrel",
                   "Planner/Wires/Wire", "Planner/Specials/Door", "Planner/Specials/Stone"});
  auto* handler = platform::GameObject::Create("Handler")->AddComponent<Handler>();
  engine.Frame(0.1);
  EXPECT_EQ(Names(handler->invBlocks), (std::vector<std::string>{"Dirt", "Soil Block", "Stone"}));
  EXPECT_EQ(Names(handler->invProps), (std::vector<std::string>{"Barrel"}));
  EXPECT_TRUE(handler->invBackgrounds.Container.empty()) << "no pictures, no items";
  EXPECT_EQ(Names(handler->invSpecials), (std::vector<std::string>{"Door", "Stone"}));
  EXPECT_EQ(Names(handler->invWires), (std::vector<std::string>{"Wire"}));

  // The indexes rely on the name order checked above: Stone is third among the blocks and second
  // among the specials. The folder alone decides type and order, 3 for the block and 5 for the
  // special.
  const Items& blockStone = *handler->invBlocks.Container[2].item;
  const Items& specialStone = *handler->invSpecials.Container[1].item;
  EXPECT_EQ(blockStone.type, ItemType::Blocks);
  EXPECT_EQ(blockStone.ZIndex, 3);
  EXPECT_EQ(specialStone.type, ItemType::Specials);
  EXPECT_EQ(specialStone.ZIndex, 5);
  EXPECT_EQ(blockStone.spriteName(), "Stone");
  EXPECT_EQ(handler->invWires.Container[0].item->ZIndex, 6);
  EXPECT_EQ(handler->invProps.Container[0].item->ZIndex, 4);
}

// The reader is created before the handler, so starting components simply in creation order would
// let it see an empty catalogue. Seeing 2 means the handler was filled earlier than any ordinary
// Start.
TEST_F(HandlerTest, IsFilledBeforeOtherComponentsStart) {
  pictures.AddAll({"Planner/Blocks/Stone", "Planner/Blocks/Dirt"});
  auto* reader = platform::GameObject::Create("Palette")->AddComponent<CatalogueReader>();
  reader->handler = platform::GameObject::Create("Handler")->AddComponent<Handler>();
  engine.Frame(0.1);
  EXPECT_EQ(reader->blocksSeen, 2u);
}

TEST_F(HandlerTest, StartingAgainListsEveryItemOnceAndQuittingEmptiesIt) {
  pictures.AddAll({"Planner/Blocks/Stone"});
  auto* handler = platform::GameObject::Create("Handler")->AddComponent<Handler>();
  // Start is called directly, without a frame. The second call must replace the earlier list, or
  // Stone would appear twice.
  handler->Start();
  handler->Start();
  EXPECT_EQ(handler->invBlocks.Container.size(), 1u);
  handler->OnApplicationQuit();
  EXPECT_TRUE(handler->invBlocks.Container.empty());
}

// A picture of 32 by 32 pixels at 32 pixels per unit covers exactly one cell. Custom11 begins with
// an existing name, so it would be found if the search compared only prefixes.
TEST(FindCustomSprite, FindsByExactNameAndDrawsAtThirtyTwoPixelsACell) {
  std::vector<storage::CustomData> custom{{"Custom1", 0, PngBytes(32, 32, {1, 2, 3, 255}), std::nullopt}};
  auto sprite = FindCustomSprite(custom, "Custom1");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "Custom1");
  EXPECT_EQ(sprite->pixelsPerUnit, 32);
  EXPECT_EQ(sprite->pivot, (platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->worldSize(), (platform::Vector2{1, 1}));
  EXPECT_EQ(sprite->texture->filterMode, platform::FilterMode::Point);
  EXPECT_EQ(sprite->texture->image().at(5, 5), (platform::Rgba8{1, 2, 3, 255}));
  EXPECT_EQ(FindCustomSprite(custom, "Custom2"), nullptr);
  EXPECT_EQ(FindCustomSprite(custom, "Custom11"), nullptr);
}

// With an alternative picture the sprite keeps the requested name, Custom1alt. Without one the
// search falls back to the entry itself, so asking for Custom2alt gives a sprite named Custom2. An
// unknown entry still gives null.
TEST(FindCustomSprite, AlternativeNameFindsTheEntryWithoutTheTrailingAlt) {
  std::vector<storage::CustomData> custom{
      {"Custom1", 0, PngBytes(32, 32, {1, 1, 1, 255}), PngBytes(32, 32, {7, 7, 7, 255})},
      {"Custom2", 0, PngBytes(32, 32, {2, 2, 2, 255}), std::nullopt}};
  auto alt = FindCustomSprite(custom, "Custom1alt");
  ASSERT_TRUE(alt);
  EXPECT_EQ(alt->name, "Custom1alt");
  EXPECT_EQ(alt->texture->image().at(0, 0), (platform::Rgba8{7, 7, 7, 255}));
  auto noAlt = FindCustomSprite(custom, "Custom2alt");
  ASSERT_TRUE(noAlt);
  EXPECT_EQ(noAlt->name, "Custom2");
  EXPECT_EQ(FindCustomSprite(custom, "Custom3alt"), nullptr);
}

// The name matches, so the null comes from the five bytes that cannot be decoded; the failure is
// reported by the result and not by an exception.
TEST(FindCustomSprite, BrokenPictureBytesGiveNothing) {
  std::vector<storage::CustomData> custom{{"Custom1", 0, {1, 2, 3, 4, 5}, std::nullopt}};
  EXPECT_EQ(FindCustomSprite(custom, "Custom1"), nullptr);
}

}  // namespace
}  // namespace placement::testing
