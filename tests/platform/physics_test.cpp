/*
 * Checks layer names and masks, then places box colliders and compares what a point query returns
 * with the collider just made. The static calls take no engine, so an Engine must be alive, and
 * objects made meanwhile belong to its world. A query gives the earliest matching collider at the
 * point, or null. Some checks run before engine.Frame and some after it, because many changes have
 * to show at once, while destroyed objects are removed and a loaded scene is activated during a
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"

namespace platform {
namespace {

TEST(LayerMask, NamesAndNumbersRoundTrip) {
  for (const char* name : {"Default", "UI", "Blocks", "Backgrounds", "Props", "Specials", "Wires", "Protected"}) {
    const int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

// Failure is a plain value: -1 for a name, an empty string for a number, no bits for a mask. Names
// are case-sensitive, so "blocks" is unknown although "Blocks" exists. Bit 31 fits a 32-bit mask
// but has no name, while -1 and 32 lie just outside.
TEST(LayerMask, UnknownNamesAndNumbersGiveNothing) {
  EXPECT_EQ(LayerMask::NameToLayer("blocks"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
}

TEST(LayerMask, MaskHasOneBitPerNamedLayer) {
  const int blocks = LayerMask::NameToLayer("Blocks"), props = LayerMask::NameToLayer("Props");
  // "Nowhere" must add no bit: its number is -1, and shifting by a negative count is undefined in
  // C++.
  const LayerMask mask{LayerMask::GetMask("Blocks", "Props", "Nowhere")};
  EXPECT_EQ(mask.value, (1 << blocks) | (1 << props));
  EXPECT_TRUE(mask.Contains(blocks));
  EXPECT_TRUE(mask.Contains(props));
  EXPECT_FALSE(mask.Contains(LayerMask::NameToLayer("Wires")));
  EXPECT_FALSE(mask.Contains(-1));
  EXPECT_EQ(LayerMask::GetMask({"Specials", "Blocks", "Props"}), LayerMask::GetMask("Blocks", "Props", "Specials"));
}

// Placed items as the planner makes them: a 32 pixel sprite at 32 pixels per
// unit, centred on its cell, on its category's layer.
class PhysicsTest : public testing::Test {
 protected:
  Engine engine;
  // 32 pixels at 32 per unit make a square of one unit: an item at cell (2, 3) spans 1.5 to 2.5
  // across and 2.5 to 3.5 up.
  SpritePtr cellSprite = Sprite::Create(std::make_shared<Texture>(32, 32), 32);

  // Returns the collider, from which the tests reach the object and its transform. The cell is a
  // local position, so under a parent it counts from that parent. The renderer has its sprite
  // before the collider is added, so there is a size to take from the start.
  BoxCollider2D* Item(const std::string& name, Vector2 cell, const char* layer, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().set_localPosition(Vector3(cell));
    g->set_layer(LayerMask::NameToLayer(layer));
    g->AddComponent<SpriteRenderer>()->sprite = cellSprite;
    return g->AddComponent<BoxCollider2D>();
  }
};

TEST_F(PhysicsTest, FoundOnlyThroughItsLayer) {
  BoxCollider2D* soil = Item("Soil Block", {2, 3}, "Blocks");
  EXPECT_EQ(Physics2D::OverlapPoint({2, 3}, LayerMask::GetMask("Blocks")), soil);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 3}, LayerMask::GetMask("Specials", "Blocks", "Props")), soil);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 3}, Physics2D::AllLayers), soil);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 3}, LayerMask::GetMask("Props", "Wires")), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 4}, Physics2D::AllLayers), nullptr);
}

TEST_F(PhysicsTest, FoundInTheFrameItIsMade) {
  BoxCollider2D* soil = Item("Soil Block", {0, 0}, "Blocks");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), soil);
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), soil);
}

struct EdgeCase {
  Vector2 point;
  bool inside;
};

// The box spans -0.5 to 0.5 on both axes, lower bound included and upper bound not: -0.5 is
// inside, 0.5 is outside and 0.4999 is still inside.
TEST_F(PhysicsTest, LeftAndBottomEdgesBelongToTheBox) {
  Item("Soil Block", {0, 0}, "Blocks");
  const EdgeCase cases[] = {
      {{-0.5f, 0}, true},          {{0, -0.5f}, true},         {{-0.5f, -0.5f}, true},
      {{0.5f, 0}, false},          {{0, 0.5f}, false},         {{0.4999f, 0.4999f}, true},
      {{-0.5001f, 0}, false},      {{0, -0.5001f}, false},
  };
  for (const EdgeCase& c : cases)
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, c.inside) << c.point.x << ", " << c.point.y;
}

// Left ends at 0.5, where right begins. Left was made first and would win a true overlap, so
// getting right back shows that left gives up its upper edge.
TEST_F(PhysicsTest, SharedEdgeBelongsToTheRightHandNeighbour) {
  Item("left", {0, 0}, "Blocks");
  BoxCollider2D* right = Item("right", {1, 0}, "Blocks");
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), right);
}

// The three ways to be hidden sit at x = 0, 1 and 2, so a failure tells which one leaked. Showing
// the parent again must bring its child back without another frame.
TEST_F(PhysicsTest, InactiveDisabledAndHiddenCollidersAreNotFound) {
  Item("inactive", {0, 0}, "Blocks")->gameObject().SetActive(false);
  Item("disabled", {1, 0}, "Blocks")->set_enabled(false);
  GameObject* frame = GameObject::Create("hidden parent");
  frame->SetActive(false);
  Item("under a hidden parent", {2, 0}, "Blocks", &frame->transform());
  engine.Frame(0.1);
  for (float x : {0.f, 1.f, 2.f}) EXPECT_EQ(Physics2D::OverlapPoint({x, 0}), nullptr) << x;

  frame->SetActive(true);
  EXPECT_NE(Physics2D::OverlapPoint({2, 0}), nullptr);
}

TEST_F(PhysicsTest, MovedCollidersAreFoundAtTheirNewPlace) {
  BoxCollider2D* soil = Item("Soil Block", {0, 0}, "Blocks");
  engine.Frame(0.1);
  soil->transform().set_localPosition({10, -5, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // never where it no longer is
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({10, -5}), soil);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, MovingTheParentMovesTheChildren) {
  GameObject* root = GameObject::Create("Block Placement");
  BoxCollider2D* soil = Item("Soil Block", {1, 1}, "Blocks", &root->transform());
  engine.Frame(0.1);
  // The root lies at the origin, so scaling moves the block's centre from 1 to 2 and doubles its
  // side. The box now spans 1 to 3, which takes in 2.9 and leaves out 0.9, a point it held before.
  root->transform().set_localScale({2, 2, 1});
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 2.9f}), soil);
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);
}

// Destroying a parent takes its child's collider along, and queries pass over both colliders
// before the frame removes them. A new block on the same spot must then be found, so no stale
// entry may stand in its way.
TEST_F(PhysicsTest, DestroyedCollidersAreGone) {
  GameObject* root = GameObject::Create("Block Placement");
  BoxCollider2D* soil = Item("Soil Block", {0, 0}, "Blocks", &root->transform());
  BoxCollider2D* lone = Item("Lone Block", {3, 0}, "Blocks");
  engine.Frame(0.1);
  Destroy(root);
  Destroy(lone);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // already, though removed only at the frame's end
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  BoxCollider2D* next = Item("Next Block", {0, 0}, "Blocks");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), next);
  (void)soil;
}

TEST_F(PhysicsTest, ADestroyedColliderComponentIsGone) {
  BoxCollider2D* soil = Item("Soil Block", {0, 0}, "Blocks");
  Destroy(soil);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_NE(GameObject::Find("Soil Block"), nullptr);
}

// Colliders on one spot rank by when they were made, not by the order of names in the mask: with
// Wires and Blocks asked for, the block wins because it is older than the wire.
TEST_F(PhysicsTest, TheEarliestColliderWinsAndAllListsThemInThatOrder) {
  BoxCollider2D* background = Item("Cave Background", {0, 0}, "Backgrounds");
  BoxCollider2D* block = Item("Soil Block", {0, 0}, "Blocks");
  BoxCollider2D* wire = Item("Wire", {0, 0}, "Wires");
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), background);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("Wires", "Blocks")), block);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{background, block, wire}));
  background->transform().set_localPosition({0, 0.01f, 0});  // moving keeps its place in the order
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{background, block, wire}));
}

TEST_F(PhysicsTest, BoxFollowsTheSpriteOrItsOwnSize) {
  // 64 x 32 pixels at 32 per unit are 2 x 1 units, and the pivot {0, 0} puts the lower left corner
  // on the object. At (1, 1) the box reaches to (3, 2), and its offset, which points to the
  // centre, is half its size.
  auto wideSprite = Sprite::Create(std::make_shared<Texture>(64, 32), 32, {0, 0});
  GameObject* g = GameObject::Create("Sign");
  g->transform().set_localPosition({1, 1, 0});
  g->AddComponent<SpriteRenderer>()->sprite = wideSprite;
  auto* box = g->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->bounds(), (Rect{1, 1, 2, 1}));
  engine.Frame(0.1);
  EXPECT_EQ(box->size(), (Vector2{2, 1}));
  EXPECT_EQ(box->offset(), (Vector2{1, 0.5f}));
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 1.5f}), box);

  // With fitting off, the own size counts although the sprite is still there: half a unit centred
  // on (1, 1) starts at 0.75.
  box->set_autoFit(false);
  box->set_size({0.5f, 0.5f});
  box->set_offset({0, 0});
  engine.Frame(0.1);
  EXPECT_EQ(box->bounds(), (Rect{0.75f, 0.75f, 0.5f, 0.5f}));
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), box);
}

TEST_F(PhysicsTest, WithoutASpriteTheOwnSizeCounts) {
  GameObject* g = GameObject::Create("Frame");
  g->set_layer(LayerMask::NameToLayer("Protected"));
  auto* box = g->AddComponent<BoxCollider2D>();
  box->set_size({4, 2});
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.9f}, LayerMask::GetMask("Protected")), box);
}

TEST_F(PhysicsTest, FarAwayAndHugeCollidersAreFound) {
  BoxCollider2D* far = Item("Far Block", {500, -300}, "Blocks");
  GameObject* g = GameObject::Create("Sky");
  g->set_layer(LayerMask::NameToLayer("Backgrounds"));
  auto* sky = g->AddComponent<BoxCollider2D>();
  sky->set_size({1000, 1000});
  BoxCollider2D* edge = Item("Edge Block", {64, 0}, "Blocks");  // reaches past the grid
  EXPECT_EQ(Physics2D::OverlapPoint({500, -300}, LayerMask::GetMask("Blocks")), far);
  EXPECT_EQ(Physics2D::OverlapPoint({-450, 450}), sky);
  EXPECT_EQ(Physics2D::OverlapPoint({63.6f, 0}, LayerMask::GetMask("Blocks")), edge);
  EXPECT_EQ(Physics2D::OverlapPoint({64.2f, 0}, LayerMask::GetMask("Blocks")), edge);
  far->transform().set_localPosition({0, 0, 0});
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("Blocks")), far);
  EXPECT_EQ(Physics2D::OverlapPoint({500, -300}, LayerMask::GetMask("Blocks")), nullptr);
}

TEST_F(PhysicsTest, CopiesAreCollidersOfTheirOwn) {
  BoxCollider2D* original = Item("Soil Block", {0, 0}, "Blocks");
  GameObject* copy = GameObject::Instantiate(original->gameObject());
  copy->transform().set_localPosition({5, 5, 0});
  auto* copied = copy->GetComponent<BoxCollider2D>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), copied);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), original);
}

// A NaN compares false with any bound and infinity lies past them, so no box may claim these
// points.
TEST_F(PhysicsTest, NonsensePointsFindNothing) {
  Item("Soil Block", {0, 0}, "Blocks");
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Physics2D::OverlapPoint({nan, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, nan}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({inf, -inf}), nullptr);
}

// The index keeps what it read until it hears of a change, so each change
// must be heard of: none of these waits for a frame.
TEST_F(PhysicsTest, EveryChangeIsHeardOfBeforeTheNextTest) {
  GameObject* root = GameObject::Create("Block Placement");
  BoxCollider2D* soil = Item("Soil Block", {0, 0}, "Blocks", &root->transform());
  const int blocks = LayerMask::GetMask("Blocks"), props = LayerMask::GetMask("Props");
  // This query makes the index read the block; without it, a later change could go unheard and the
  // checks still pass.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, blocks), soil);

  soil->gameObject().set_layer(LayerMask::NameToLayer("Props"));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, blocks), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, props), soil);

  soil->set_enabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  soil->set_enabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), soil);

  root->transform().set_localPosition({3, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), soil);

  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  // The block keeps its world place under the new parent: its local x becomes 3, so moving the
  // parent to -2 puts it at 1.
  soil->transform().SetParent(&hidden->transform());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  hidden->transform().set_localPosition({-2, 0, 0});  // moved while hidden
  hidden->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), soil);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);

  soil->set_size({3, 1});  // its own size now counts, the sprite's was taken once
  // Centred on 1, a width of 3 reaches to 2.5; the sprite's single unit ended at 1.5.
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 0}), soil);
}

// The box takes the sprite's size once; a picture of another size is taken
// up when asked, as the planner does for its own pictures.
TEST_F(PhysicsTest, APictureOfAnotherSizeCountsOnceFitted) {
  BoxCollider2D* sign = Item("Sign", {0, 0}, "Props");
  EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), nullptr);
  // The new picture is 2 units wide. Until FitToSprite is called the box still ends at 0.5;
  // afterwards it ends at 1 and holds 0.7.
  sign->gameObject().GetComponent<SpriteRenderer>()->sprite = Sprite::Create(std::make_shared<Texture>(64, 32), 32);
  EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), nullptr);
  sign->FitToSprite();
  EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), sign);
}

TEST(Physics2D, ALoadingScenesCollidersAreFoundOnceItIsActive) {
  Engine engine;
  engine.scenes.Register(0, "menu", [](Scene&) { GameObject::Create("menu button")->AddComponent<BoxCollider2D>(); });
  engine.scenes.Register(1, "planner", [](Scene&) {
    GameObject* g = GameObject::Create("planner frame");
    g->transform().set_localPosition({5, 5, 0});
    g->AddComponent<BoxCollider2D>();
  });
  engine.scenes.LoadSceneNow(0);
  auto op = engine.scenes.LoadSceneAsync(1);
  // Holds the loaded scene back, so the menu at the origin still answers and the planner at (5, 5)
  // does not. Once activation is allowed, the next frame swaps the two.
  op->allowSceneActivation = false;
  engine.Frame(0.1);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr) << "not while its scene is only being loaded";
  op->allowSceneActivation = true;
  engine.Frame(0.1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  ASSERT_NE(Physics2D::OverlapPoint({5, 5}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5})->gameObject().name(), "planner frame");
}

TEST(Physics2D, EachEngineHasItsOwnWorld) {
  {
    // This engine ends with its block, before the next one starts, so anything left in static
    // state would show up at the origin.
    Engine engine;
    GameObject::Create("Soil Block")->AddComponent<BoxCollider2D>();
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  }
  Engine fresh;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Physics2D, ManyItemsInAFullWorld) {
  Engine engine;
  auto sprite = Sprite::Create(std::make_shared<Texture>(32, 32), 32);
  GameObject* root = GameObject::Create("Block Placement");
  // 80 x 60 cells on four layers make 19,200 colliders. Objects are named after their layer, so
  // the name of a hit proves that the mask chose it.
  const char* layers[] = {"Backgrounds", "Blocks", "Props", "Wires"};
  for (const char* layer : layers)
    for (int y = -29; y <= 30; ++y)
      for (int x = -39; x <= 40; ++x) {
        GameObject* g = GameObject::Create(layer, &root->transform());
        g->transform().set_localPosition({float(x), float(y), 0});
        g->set_layer(LayerMask::NameToLayer(layer));
        g->AddComponent<SpriteRenderer>()->sprite = sprite;
        g->AddComponent<BoxCollider2D>();
      }
  engine.Frame(0.1);
  for (const char* layer : layers) {
    BoxCollider2D* hit = Physics2D::OverlapPoint({-39, 30}, LayerMask::GetMask(layer));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), layer);
    EXPECT_EQ(hit->transform().position(), (Vector3{-39, 30, 0}));
  }
  // The point falls in cell (7, -3), which holds one item per layer; 41 is past the last column,
  // which ends at 40.5.
  EXPECT_EQ(Physics2D::OverlapPointAll({7.2f, -3.4f}).size(), 4u);
  EXPECT_EQ(Physics2D::OverlapPoint({41, 0}), nullptr);
}

}  // namespace
}  // namespace platform
