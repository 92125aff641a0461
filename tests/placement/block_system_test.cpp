/*
 * Places items, advances the scene frame by frame and checks which picture BlockSystem shows. An
 * item swaps between its normal picture and its alternative depending on what lies above it, runs
 * through animation frames on a shared clock, or carries a glow as a child object. Tests register
 * pictures first, then place items, call Step, and read the outcome through ShownName or Placed;
 * an item's shown picture is read only after a Step has run. Custom blocks take their pictures
 * from a fake world's entries instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "placement/custom_sprite.h"
#include "placement/open_world.h"
#include "placed_items_fixture.h"
#include "platform/core/object.h"

namespace placement::testing {
namespace {

using platform::GameObject;
using platform::Vector3;
using storage::ItemType;

class BlockSystemTest : public PlacedItemsTest {
 protected:
  // Soil Block and Barrel get a second picture under Planner/Alt whose name adds " alt". Stone
  // deliberately has none: ItemWithoutAlternativeKeepsItsPictureAndRecord leaves it uncovered and
  // would see it change if one were added here.
  void SetUp() override {
    pictures.AddAll({"Planner/Blocks/Soil Block", "Planner/Alt/Soil Block alt", "Planner/Props/Barrel",
                     "Planner/Alt/Barrel alt", "Planner/Backgrounds/Cave Wall", "Planner/Specials/Door",
                     "Planner/Wires/Wire", "Planner/Blocks/Stone"});
  }
};

// Checks the change in both directions: nothing above gives the alternative, a Stone at y 1 gives
// the normal picture, and removing it brings the alternative back. A placement has to show after
// one frame; a removal is allowed two.
TEST_F(BlockSystemTest, UncoveredSoilBlockShowsItsAlternativeUntilABlockIsPlacedAbove) {
  GameObject* soil = Place("Soil Block", ItemType::Blocks, {0, 0, 0});
  Step();
  EXPECT_EQ(ShownName(soil), "Soil Block alt");

  GameObject* above = Place("Stone", ItemType::Blocks, {0, 1, 0});
  Step();
  EXPECT_EQ(ShownName(soil), "Soil Block");

  platform::Destroy(above);
  Step(2);
  EXPECT_EQ(ShownName(soil), "Soil Block alt");
}

// Cover depends on where a picture reaches, not just on the cell an item was placed in. The tall
// picture belongs to an item at y 2, yet it extends down into y 1, the cell directly above the
// soil at y 0.
TEST_F(BlockSystemTest, TallItemStandingTwoCellsAboveCoversToo) {
  pictures.Add("Planner/Blocks/Tall Stone", 32, 64);
  GameObject* soil = Place("Soil Block", ItemType::Blocks, {0, 0, 0});
  // This Stone stands in another column, so it must not cover the soil. The assertion below proves
  // the soil starts uncovered; without that, the later switch to the normal picture would show
  // nothing.
  Place("Stone", ItemType::Blocks, {5, 5, 0});
  Step(2);
  ASSERT_EQ(ShownName(soil), "Soil Block alt");
  GameObject* tall = Place("Tall Stone", ItemType::Blocks, {0, 2, 0});
  Step();
  EXPECT_EQ(ShownName(soil), "Soil Block") << "its picture reaches down over the cell above the soil";
  platform::Destroy(tall);
  Step(2);
  EXPECT_EQ(ShownName(soil), "Soil Block alt");
}

TEST_F(BlockSystemTest, PictureChangeGivesANewRecordAndKeepsTheOldOne) {
  GameObject* soil = Place("Soil Block", ItemType::Blocks, {3, 3, 0});
  // Copying the shared pointer before the first Step keeps the original record alive and
  // comparable after the item has moved on to another one.
  std::shared_ptr<Items> placedWith = Placed(soil).item;
  Step();
  const auto& now = Placed(soil).item;
  // Pointers are compared here, so changing the picture inside the existing record would fail. The
  // new record differs in its sprite but keeps name, type and ZIndex, which is why an item showing
  // "Soil Block alt" is still named "Soil Block".
  ASSERT_NE(now, placedWith);
  EXPECT_EQ(now->spriteName(), "Soil Block alt");
  EXPECT_EQ(now->name, "Soil Block");
  EXPECT_EQ(now->type, ItemType::Blocks);
  EXPECT_EQ(now->ZIndex, 3);
  EXPECT_EQ(placedWith->spriteName(), "Soil Block") << "undo steps still hold the old record";
}

// One item with one neighbour directly above it. When covered is true the item must show its
// normal picture, otherwise the one with " alt" added, so the item has to be one that has an
// alternative.
struct CoverCase {
  const char* item;
  ItemType itemType;
  const char* above;
  ItemType aboveType;
  bool covered;
};

class CoverTest : public BlockSystemTest, public ::testing::WithParamInterface<CoverCase> {};

// Both items exist before the single Step, so the first picture choice already has to take the
// neighbour into account. For Barrel under Wire, covered is false and the expected name becomes
// "Barrel alt".
TEST_P(CoverTest, OnlyTheCoveringLayersCount) {
  const CoverCase& c = GetParam();
  GameObject* item = Place(c.item, c.itemType, {5, 5, 0});
  Place(c.above, c.aboveType, {5, 6, 0});
  Step();
  std::string normal = c.item;
  EXPECT_EQ(ShownName(item), c.covered ? normal : normal + " alt") << c.item << " under " << c.above;
}

// What covers depends on the lower item's category. A prop is covered by blocks, specials and
// other props, but a block just by another block: a Barrel over a Soil Block leaves it showing its
// alternative. Backgrounds cover neither of the two.
INSTANTIATE_TEST_SUITE_P(
    Layers, CoverTest,
    ::testing::Values(CoverCase{"Barrel", ItemType::Props, "Stone", ItemType::Blocks, true},
                      CoverCase{"Barrel", ItemType::Props, "Door", ItemType::Specials, true},
                      CoverCase{"Barrel", ItemType::Props, "Barrel", ItemType::Props, true},
                      CoverCase{"Barrel", ItemType::Props, "Cave Wall", ItemType::Backgrounds, false},
                      CoverCase{"Barrel", ItemType::Props, "Wire", ItemType::Wires, false},
                      CoverCase{"Soil Block", ItemType::Blocks, "Stone", ItemType::Blocks, true},
                      CoverCase{"Soil Block", ItemType::Blocks, "Barrel", ItemType::Props, false},
                      CoverCase{"Soil Block", ItemType::Blocks, "Door", ItemType::Specials, false},
                      CoverCase{"Soil Block", ItemType::Blocks, "Cave Wall", ItemType::Backgrounds, false}));

// An item can be created with its alternative as the starting picture. Its normal picture must
// then be found from the record's name, because the sprite it was given is the wrong one for a
// covered cell.
TEST_F(BlockSystemTest, ItemMadeShowingItsAlternativeTurnsBackToItsNormalPicture) {
  Place("Stone", ItemType::Blocks, {0, 1, 0});
  auto record = std::make_shared<Items>(Items{"Soil Block", FindItemSprite("Soil Block alt", ItemType::Blocks),
                                              ItemType::Blocks, 3});
  // A failed lookup would leave the record without a picture, and the test would no longer be
  // about starting from the alternative.
  ASSERT_TRUE(record->sprite);
  GameObject* soil = CreatePlacedItem(*root, record, record->sprite, {0, 0, 0});
  Step();
  EXPECT_EQ(ShownName(soil), "Soil Block");
  EXPECT_EQ(Placed(soil).current->name, "Soil Block");
}

// Items starting in one frame share the pictures looked up for their name,
// category and first picture: each still gets those of its own kind.
TEST_F(BlockSystemTest, ItemsStartingTogetherEachGetThePicturesOfTheirKind) {
  pictures.AddAll({"Planner/Specials/Torch", "Planner/Animations/Torch 0", "Planner/Animations/Torch 1",
                   "Planner/Props/Torch"});
  // Covers x 0 and leaves x 5 free. The two soil items below share name and category but start
  // from different pictures, so each must end up with its own result: normal at x 0, alternative
  // at x 5.
  Place("Stone", ItemType::Blocks, {0, 1, 0});
  auto madeShowingAlt = std::make_shared<Items>(Items{"Soil Block", FindItemSprite("Soil Block alt", ItemType::Blocks),
                                                      ItemType::Blocks, 3});
  GameObject* soilFromAlt = CreatePlacedItem(*root, madeShowingAlt, madeShowingAlt->sprite, {0, 0, 0});
  GameObject* soil = Place("Soil Block", ItemType::Blocks, {5, 0, 0});
  GameObject* torches[] = {Place("Torch", ItemType::Specials, {1, 0, 0}), Place("Torch", ItemType::Specials, {2, 0, 0})};
  // Same name as the two specials but another category. A lookup shared by name alone would hand
  // this prop the specials' picture, which the last expectation rules out.
  GameObject* propTorch = Place("Torch", ItemType::Props, {3, 0, 0});
  Step();
  EXPECT_EQ(ShownName(soilFromAlt), "Soil Block");
  EXPECT_EQ(ShownName(soil), "Soil Block alt") << "uncovered";
  for (GameObject* torch : torches) EXPECT_EQ(Placed(torch).animationSprites.size(), 2u);
  EXPECT_EQ(Placed(propTorch).ori->name, "Torch");
  EXPECT_NE(Placed(propTorch).ori, Placed(torches[0]).ori) << "a prop of the same name has its own picture";
}

TEST_F(BlockSystemTest, ItemWithoutAlternativeKeepsItsPictureAndRecord) {
  GameObject* stone = Place("Stone", ItemType::Blocks, {0, 0, 0});
  // Holds the record from before any Step, so the final comparison shows that an item with no
  // picture change keeps the very same record object.
  auto record = Placed(stone).item;
  Step(3);
  EXPECT_EQ(ShownName(stone), "Stone");
  EXPECT_EQ(Placed(stone).item, record);
}

// Frames are numbered from 0 and collected until a number is missing. With 0, 1 and 3 registered,
// the gap at 2 ends the search, so two frames are used and "Torch 3" never appears.
TEST_F(BlockSystemTest, AnimatesOverFramesUpToTheFirstMissingOne) {
  pictures.AddAll({"Planner/Specials/Torch", "Planner/Animations/Torch 0", "Planner/Animations/Torch 1",
                   "Planner/Animations/Torch 3"});
  GameObject* torch = Place("Torch", ItemType::Specials, {0, 0, 0});
  Step();
  ASSERT_EQ(Placed(torch).animationSprites.size(), 2u);
  std::vector<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    // Stores a name just when it differs from the last one stored, turning 40 samples into the
    // sequence of pictures. At six frames a change this gives more than the five entries compared
    // below.
    if (seen.empty() || seen.back() != ShownName(torch)) seen.push_back(ShownName(torch));
    Step();
  }
  // Cuts the list to a fixed length, since the number of changes depends on where the clock stood.
  // A list that was too short would be padded with empty names and fail the comparison.
  seen.resize(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"Torch 0", "Torch 1", "Torch 0", "Torch 1", "Torch 0"}));
  EXPECT_EQ(Placed(torch).item->spriteName(), "Torch") << "frames never change the record";
}

// The first change comes at the clock's next tenth of a second, within a
// tenth of the item's start; then one every tenth (six frames of 1/60 s).
TEST_F(BlockSystemTest, AnimationFramesChangeEveryTenthOfASecond) {
  pictures.AddAll({"Planner/Specials/Torch", "Planner/Animations/Torch 0", "Planner/Animations/Torch 1"});
  GameObject* torch = Place("Torch", ItemType::Specials, {0, 0, 0});
  Step();
  EXPECT_EQ(ShownName(torch), "Torch 0");
  std::vector<int> changes;
  std::string shown = ShownName(torch);
  for (int frame = 1; frame <= 30; ++frame) {
    Step();
    if (ShownName(torch) != shown) changes.push_back(frame);
    shown = ShownName(torch);
  }
  // Guards the index below. If the first change comes as late as frame 6, the rest fall on 12, 18,
  // 24 and 30, so four changes is a lenient minimum for 30 frames.
  ASSERT_GE(changes.size(), 4u);
  EXPECT_LE(changes[0], 6);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 6) << "change " << i;
}

// A torch placed a few frames after another changes its picture in the
// same frames as the first, not a tenth of a second after its own start.
TEST_F(BlockSystemTest, ItemsPlacedAtDifferentTimesAnimateInTheSameFrames) {
  pictures.AddAll({"Planner/Specials/Torch", "Planner/Animations/Torch 0", "Planner/Animations/Torch 1"});
  GameObject* first = Place("Torch", ItemType::Specials, {0, 0, 0});
  // Three frames is half of the six-frame period, so an animation timed from each item's own start
  // would put the two torches clearly out of step.
  Step(3);
  GameObject* second = Place("Torch", ItemType::Specials, {1, 0, 0});
  Step();
  auto changesOver = [&](int frames) {
    std::vector<int> firstChanges, secondChanges;
    std::string firstShown = ShownName(first), secondShown = ShownName(second);
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      if (ShownName(first) != firstShown) firstChanges.push_back(frame);
      if (ShownName(second) != secondShown) secondChanges.push_back(frame);
      firstShown = ShownName(first);
      secondShown = ShownName(second);
    }
    EXPECT_EQ(firstChanges.size(), 4u) << "a change every tenth of a second";
    EXPECT_EQ(secondChanges, firstChanges);
  };
  // Twenty-four frames are exactly four periods of six, so four changes are seen wherever in a
  // period the counting begins.
  changesOver(24);
}

// The glow is a child object made by the first Step, 0.2 above the lantern at y 4 and half
// transparent. It has no BlockSystem of its own, so it does not count as a placed item.
TEST_F(BlockSystemTest, OilLanternGlowsJustAboveItAndTheGlowGoesWithIt) {
  pictures.AddAll({"Planner/Specials/Oil Lantern", "Lantern Glow"});
  GameObject* lantern = Place("Oil Lantern", ItemType::Specials, {2, 4, 0});
  Step();
  ASSERT_EQ(lantern->transform().childCount(), 1);
  GameObject& glow = lantern->transform().GetChild(0)->gameObject();
  EXPECT_EQ(glow.name(), "Lantern Glow");
  EXPECT_NEAR(glow.transform().position().y, 4.2f, 1e-5f);
  EXPECT_NEAR(glow.transform().position().x, 2.0f, 1e-5f);
  auto* renderer = glow.GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(renderer->sortingOrder, 10);
  EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
  EXPECT_EQ(glow.GetComponent<BlockSystem>(), nullptr) << "saving passes the glow by";

  // The plain reference to the glow must not be used once the lantern is destroyed. The Ref is
  // taken beforehand and tests false when its object is gone, which proves that the child went
  // with its parent.
  platform::Ref<GameObject> glowRef(&glow);
  platform::Destroy(lantern);
  Step();
  EXPECT_FALSE(glowRef);
}

// Unlike the lantern's glow, this one sits exactly on the item's cell and is fully opaque; both
// are drawn at order 10.
TEST_F(BlockSystemTest, ArtificialSunGlowsOnItsOwnCell) {
  pictures.AddAll({"Planner/Specials/Artificial Sun", "Sun Glow"});
  GameObject* sun = Place("Artificial Sun", ItemType::Specials, {-3, 7, 0});
  Step();
  platform::Transform* glow = sun->transform().Find("Sun Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->position(), Vector3(-3, 7, 0));
  auto* renderer = glow->gameObject().GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(renderer->sortingOrder, 10);
  EXPECT_FLOAT_EQ(renderer->color.a, 1.0f);
  EXPECT_EQ(ShownName(&glow->gameObject()), "Sun Glow");
}

// The world keeper as placed items see it.
struct FakeWorld : platform::Component, OpenWorld {
  std::vector<storage::CustomData> custom;
  const std::vector<storage::CustomData>& customBlocks() const override { return custom; }
};

class CustomBlockTest : public BlockSystemTest {
 protected:
  void SetUp() override {
    BlockSystemTest::SetUp();
    // The world has to exist before a custom block starts, because that is when the block looks
    // for its entry. The first entry has an alternative picture and the second has none; the
    // different colours let tests tell from a pixel which image was used.
    auto* world = GameObject::Create(kSaveManagerName)->AddComponent<FakeWorld>();
    world->custom.push_back({"Custom1", 0, PngBytes(32, 32, {10, 20, 30, 255}), PngBytes(32, 32, {90, 90, 90, 255})});
    world->custom.push_back({"Custom2", 1, PngBytes(32, 32, {1, 2, 3, 255}), std::nullopt});
    // Points at the list inside the component, so it stays valid for as long as the world object
    // lives.
    customs = &world->custom;
  }
  // Takes the starting picture from the caller rather than looking it up by name, so a test can
  // create a block with a picture that does not match its name.
  GameObject* PlaceCustom(const std::string& name, platform::SpritePtr picture, Vector3 at) {
    auto record = std::make_shared<Items>(Items{name, picture, ItemType::Blocks, 3});
    return CreatePlacedItem(*root, record, picture, at);
  }
  std::vector<storage::CustomData>* customs = nullptr;
};

// A custom alternative is named without a space, "Custom1alt" and not "Custom1 alt". The pixel
// check shows that it was decoded from the entry's second image and is not the first under another
// name.
TEST_F(CustomBlockTest, TakesThePicturesOfItsWorldEntry) {
  GameObject* block = PlaceCustom("Custom1", FindCustomSprite(*customs, "Custom1"), {0, 0, 0});
  Step();
  BlockSystem& placed = Placed(block);
  ASSERT_TRUE(placed.ori && placed.alt);
  EXPECT_EQ(placed.ori->name, "Custom1");
  EXPECT_EQ(placed.alt->name, "Custom1alt");
  EXPECT_EQ(placed.alt->texture->image().at(0, 0), (platform::Rgba8{90, 90, 90, 255}));
  EXPECT_EQ(ShownName(block), "Custom1alt") << "uncovered";

  Place("Stone", ItemType::Blocks, {0, 1, 0});
  Step();
  EXPECT_EQ(ShownName(block), "Custom1");
}

// Repeats the start-from-alternative case for a world entry. The Stone at y 1 covers the block, so
// it must return to "Custom1", and the pixel proves that the image changed along with the name.
TEST_F(CustomBlockTest, SavedWhileUncoveredComesBackAsItself) {
  Place("Stone", ItemType::Blocks, {4, 1, 0});
  platform::SpritePtr stored = FindCustomSprite(*customs, "Custom1alt");
  ASSERT_TRUE(stored);
  GameObject* block = PlaceCustom("Custom1", stored, {4, 0, 0});
  Step();
  EXPECT_EQ(ShownName(block), "Custom1");
  EXPECT_EQ(Shown(block)->texture->image().at(0, 0), (platform::Rgba8{10, 20, 30, 255}));
}

// The world has no entry called Custom7, so the block falls back to the picture it was given, here
// that of Stone, and has no alternative although it is uncovered.
TEST_F(CustomBlockTest, WithoutAWorldEntryKeepsThePictureItWasMadeWith) {
  GameObject* block = PlaceCustom("Custom7", FindItemSprite("Stone", ItemType::Blocks), {0, 0, 0});
  Step(2);
  EXPECT_EQ(ShownName(block), "Stone");
  EXPECT_FALSE(Placed(block).alt);
}

TEST_F(CustomBlockTest, EntryWithoutAlternativeLeavesTheBlockWithoutOne) {
  GameObject* block = PlaceCustom("Custom2", FindCustomSprite(*customs, "Custom2"), {0, 0, 0});
  Step(2);
  EXPECT_EQ(ShownName(block), "Custom2");
  EXPECT_FALSE(Placed(block).alt);
}

}  // namespace
}  // namespace placement::testing
