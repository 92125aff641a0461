#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "placement/grid_change.h"
#include "placement/placed_item_index.h"
#include "placed_items_fixture.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace placement::testing {
namespace {

using platform::GameObject;
using platform::Vector3;
using storage::ItemType;

struct Op {
  bool remove;
  const char* name;
  ItemType type;
  float x, y;
};

// Everything of the grid a user or a later action can see.
struct Seen {
  std::vector<std::string> children;  // in order: name, picture, order, opacity, layer, place, frames, glows
  std::vector<std::string> firstFound;
  std::vector<std::string> firstHit;
  bool operator==(const Seen&) const = default;
};

constexpr int kMinX = 0, kMaxX = 3, kMinY = 0, kMaxY = 2;

class GridChangeTest : public PlacedItemsTest {
 protected:
  void SetUp() override {
    pictures.AddAll({"Planner/Blocks/Soil Block", "Planner/Alt/Soil Block alt", "Planner/Blocks/Stone",
                     "Planner/Props/Barrel", "Planner/Alt/Barrel alt", "Planner/Backgrounds/Cave Wall",
                     "Planner/Wires/Wire", "Planner/Specials/Door", "Planner/Specials/Torch",
                     "Planner/Animations/Torch 0", "Planner/Animations/Torch 1", "Planner/Specials/Oil Lantern",
                     "Lantern Glow"});
    pictures.Add("Planner/Props/Tall Shelf", 32, 64);
  }

  // A small full world: every cell holds a background, a block and a wire,
  // some a prop or a special.
  void FillWorld() {
    for (int x = kMinX; x <= kMaxX; ++x)
      for (int y = kMinY; y <= kMaxY; ++y) {
        const Vector3 at{float(x), float(y), 0};
        Place("Cave Wall", ItemType::Backgrounds, at);
        Place(y == kMaxY ? "Stone" : "Soil Block", ItemType::Blocks, at);
        Place("Wire", ItemType::Wires, at);
        if ((x + y) % 2 == 0) Place("Barrel", ItemType::Props, at);
        if (x == 1) Place("Torch", ItemType::Specials, at);
      }
    Step(2);
  }

  BlockSystem* Find(const Op& op) {
    auto sameKind = [&](const BlockSystem& b) { return b.item->type == op.type && b.item->name == op.name; };
    return PlacedItemIndex::Of(*root).FindFirst({op.x, op.y, 0}, sameKind);
  }

  void ApplyThroughChange(const std::vector<Op>& ops) {
    GridChange change(*root);
    for (const Op& op : ops) {
      if (!op.remove) {
        auto record = Record(op.name, op.type);
        change.Place(record, record->sprite, {op.x, op.y, 0});
      } else if (BlockSystem* placed = Find(op)) {
        change.Remove(*placed);
      }
    }
  }

  void ApplyByDestroyingAndMaking(const std::vector<Op>& ops) {
    for (const Op& op : ops) {
      if (!op.remove)
        Place(op.name, op.type, {op.x, op.y, 0});
      else if (BlockSystem* placed = Find(op))
        platform::Destroy(&placed->gameObject());
    }
  }

  Seen Look() {
    Seen seen;
    for (int i = 0; i < root->childCount(); ++i) {
      const GameObject& item = root->GetChild(i)->gameObject();
      const auto& renderer = *item.GetComponent<platform::SpriteRenderer>();
      const Vector3 at = item.transform().position();
      seen.children.push_back(item.name() + " | " + ShownName(&item) + " | " + std::to_string(renderer.sortingOrder) +
                              " | " + std::to_string(renderer.color.a) + " | " + std::to_string(item.layer()) + " | " +
                              std::to_string(at.x) + "," + std::to_string(at.y) + " | " +
                              std::to_string(Placed(&item).animationSprites.size()) + " | " +
                              std::to_string(item.transform().childCount()));
    }
    auto any = [](const BlockSystem&) { return true; };
    for (int x = kMinX - 1; x <= kMaxX + 1; ++x)
      for (int y = kMinY - 1; y <= kMaxY + 1; ++y) {
        const BlockSystem* first = PlacedItemIndex::Of(*root).FindFirst({float(x), float(y), 0}, any);
        seen.firstFound.push_back(first ? first->gameObject().name() : "-");
        for (int layers : {platform::LayerMask::kEverything, platform::LayerMask::GetMask("Blocks", "Props")}) {
          const auto* hit = platform::Physics2D::OverlapPoint({float(x), float(y) + 0.25f}, layers);
          seen.firstHit.push_back(hit ? hit->gameObject().name() : "-");
        }
      }
    return seen;
  }
};

struct ChangeCase {
  const char* what;
  std::vector<Op> ops;
};

class GridChangeCases : public GridChangeTest, public ::testing::WithParamInterface<ChangeCase> {};

// A change leaves exactly what destroying and making the items leaves: the
// same items in the same order, the same pictures (covered or not, animated
// or not, glowing or not), the same first item found at each place and the
// same first collider hit at each point.
TEST_P(GridChangeCases, LeavesWhatDestroyingAndMakingLeaves) {
  FillWorld();
  ApplyByDestroyingAndMaking(GetParam().ops);
  Step(8);  // past an animation frame
  const Seen made = Look();

  for (int i = root->childCount(); i-- > 0;) platform::Destroy(&root->GetChild(i)->gameObject());
  Step();
  ASSERT_EQ(root->childCount(), 0);
  FillWorld();
  ApplyThroughChange(GetParam().ops);
  Step(8);
  EXPECT_EQ(Look(), made);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridChangeCases,
    ::testing::Values(
        ChangeCase{"a block replaced by another", {{true, "Soil Block", ItemType::Blocks, 0, 0},
                                                   {false, "Stone", ItemType::Blocks, 0, 0}}},
        ChangeCase{"a covered block uncovered and replaced", {{true, "Stone", ItemType::Blocks, 2, 2},
                                                              {true, "Soil Block", ItemType::Blocks, 2, 1},
                                                              {false, "Soil Block", ItemType::Blocks, 2, 1}}},
        ChangeCase{"an animated special becomes a still one and a still one an animated one",
                   {{true, "Torch", ItemType::Specials, 1, 0}, {false, "Door", ItemType::Specials, 1, 0},
                    {false, "Torch", ItemType::Specials, 2, 0}}},
        ChangeCase{"a wire replaced keeps wire opacity", {{true, "Wire", ItemType::Wires, 3, 1},
                                                          {false, "Wire", ItemType::Wires, 3, 1}}},
        ChangeCase{"a prop becomes a lantern with its glow", {{true, "Barrel", ItemType::Props, 0, 0},
                                                              {false, "Oil Lantern", ItemType::Specials, 0, 0},
                                                              {true, "Torch", ItemType::Specials, 1, 1},
                                                              {false, "Oil Lantern", ItemType::Specials, 1, 1}}},
        ChangeCase{"a lantern replaced goes with its glow", {{false, "Oil Lantern", ItemType::Specials, 3, 0},
                                                             {true, "Torch", ItemType::Specials, 1, 2},
                                                             {false, "Door", ItemType::Specials, 1, 2}}},
        ChangeCase{"a taller picture in a replaced prop", {{true, "Barrel", ItemType::Props, 1, 1},
                                                           {false, "Tall Shelf", ItemType::Props, 1, 1}}},
        ChangeCase{"replaced, removed and replaced again in one change",
                   {{true, "Soil Block", ItemType::Blocks, 1, 0},
                    {false, "Stone", ItemType::Blocks, 1, 0},
                    {true, "Stone", ItemType::Blocks, 1, 0},
                    {false, "Soil Block", ItemType::Blocks, 1, 0}}},
        ChangeCase{"removals without placements and placements without removals",
                   {{true, "Barrel", ItemType::Props, 2, 0},
                    {true, "Cave Wall", ItemType::Backgrounds, 3, 2},
                    {false, "Barrel", ItemType::Props, 3, 0},
                    {false, "Stone", ItemType::Blocks, 3, 1}}},
        ChangeCase{"a placement of another category where one was removed",
                   {{true, "Soil Block", ItemType::Blocks, 2, 0}, {false, "Barrel", ItemType::Props, 2, 0},
                    {false, "Stone", ItemType::Blocks, 2, 0}}},
        ChangeCase{"a whole row across every layer",
                   {{true, "Cave Wall", ItemType::Backgrounds, 0, 1}, {true, "Soil Block", ItemType::Blocks, 0, 1},
                    {true, "Wire", ItemType::Wires, 0, 1}, {true, "Cave Wall", ItemType::Backgrounds, 1, 1},
                    {true, "Soil Block", ItemType::Blocks, 1, 1}, {true, "Torch", ItemType::Specials, 1, 1},
                    {false, "Soil Block", ItemType::Blocks, 1, 1}, {false, "Wire", ItemType::Wires, 0, 1},
                    {false, "Cave Wall", ItemType::Backgrounds, 1, 1}, {false, "Stone", ItemType::Blocks, 0, 1}}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(GridChangeTest, ReplacedItemsKeepTheirObjectsAndTheOthersGo) {
  FillWorld();
  GameObject* soil = &Find({true, "Soil Block", ItemType::Blocks, 0, 0})->gameObject();
  GameObject* barrel = &Find({true, "Barrel", ItemType::Props, 0, 0})->gameObject();
  const int items = root->childCount();
  GameObject* stone;
  {
    GridChange change(*root);
    change.Remove(Placed(soil));
    change.Remove(Placed(barrel));
    auto record = Record("Stone", ItemType::Blocks);
    stone = change.Place(record, record->sprite, {0, 0, 0});
    EXPECT_EQ(PlacedItemIndex::Of(*root).FindFirst({0, 0, 0}, [&](const BlockSystem& b) { return &b == &Placed(barrel); }),
              nullptr)
        << "a removed item is passed by at once";
  }
  EXPECT_EQ(stone, soil) << "the block's objects took the new block's part";
  EXPECT_TRUE(barrel->destroyPending());
  EXPECT_EQ(&root->GetChild(root->childCount() - 1)->gameObject(), stone) << "the newest item is the last child";
  Step();
  EXPECT_EQ(root->childCount(), items - 1);
  EXPECT_EQ(ShownName(stone), "Stone");
}

}  // namespace
}  // namespace placement::testing
