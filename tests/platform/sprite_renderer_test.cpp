/*
 * Checks where a sprite lands in the world, which colour it is drawn in, and what a copied object
 * keeps. The size comes from the texture's pixels divided by pixels per unit, then scaled by the
 * transform and its parents, and the pivot is the point that stays on the object's position. An
 * Engine is built first in each test, before any GameObject is created.
 */
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// The pivot is a fraction of the sprite's size from its lower left corner, so {0.5, 0.5} is the
// centre.
SpritePtr MakeSprite(int width, int height, float pixelsPerUnit, Vector2 pivot) {
  return Sprite::Create(std::make_shared<Texture>(width, height), pixelsPerUnit, pivot);
}

// The expected rectangle is x, y, width and height in world units. The name serves just to label
// the test.
struct PlacementCase {
  const char* name;
  int width, height;
  float pixelsPerUnit;
  Vector2 pivot;
  Vector3 position, scale;
  bool flipX;
  Rect expected;
  bool mirroredX;
};

class SpriteRendererPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(SpriteRendererPlacement, PivotSitsOnThePosition) {
  const PlacementCase& c = GetParam();
  Engine engine;
  GameObject* g = GameObject::Create("item");
  g->transform().set_localPosition(c.position);
  g->transform().set_localScale(c.scale);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = MakeSprite(c.width, c.height, c.pixelsPerUnit, c.pivot);
  r->flipX = c.flipX;
  const SpriteRenderer::Placement p = r->placement();
  EXPECT_EQ(p.bounds, c.expected);
  EXPECT_EQ(p.mirroredX, c.mirroredX);
  // No case flips or scales negatively in y, so this must stay false throughout.
  EXPECT_FALSE(p.mirroredY);
}

// With 32 x 16 pixels at 16 per unit the sprite is 2 x 1 units, and centred on the origin it
// starts at (-1, -0.5). A pivot of 0.25 on a one unit sprite spans -0.25 to 0.75; turned around
// that pivot it spans -0.75 to 0.25, hence x = -0.75. Flag and negative scale together turn it
// twice, which gives -0.25 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteRendererPlacement,
    testing::Values(
        PlacementCase{"Centred cell", 32, 32, 32, {0.5f, 0.5f}, {3, -2, 0}, {1, 1, 1}, false, {2.5f, -2.5f, 1, 1}, false},
        PlacementCase{"Lower left pivot", 64, 32, 32, {0, 0}, {1, 1, 0}, {1, 1, 1}, false, {1, 1, 2, 1}, false},
        PlacementCase{"Fewer pixels per unit", 32, 16, 16, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, false, {-1, -0.5f, 2, 1},
                      false},
        PlacementCase{"Scaled twice", 32, 32, 32, {0.5f, 0.5f}, {1, 1, 0}, {2, 2, 1}, false, {0, 0, 2, 2}, false},
        PlacementCase{"Negative scale turns around the pivot", 32, 32, 32, {0.25f, 0}, {0, 0, 0}, {-1, 1, 1}, false,
                      {-0.75f, 0, 1, 1}, true},
        PlacementCase{"Flag turns around the pivot", 32, 32, 32, {0.25f, 0}, {0, 0, 0}, {1, 1, 1}, true,
                      {-0.75f, 0, 1, 1}, true},
        PlacementCase{"Flag and negative scale cancel", 32, 32, 32, {0.25f, 0}, {0, 0, 0}, {-1, 1, 1}, true,
                      {-0.25f, 0, 1, 1}, false}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
      // GoogleTest takes letters, digits and underscores in parameter names, so "Centred cell"
      // becomes "Centred_cell". The names must also stay unique after this. The cast is needed
      // because isalnum is undefined for negative char values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(SpriteRenderer, ParentScaleAndPositionCount) {
  Engine engine;
  GameObject* root = GameObject::Create("Block Placement");
  root->transform().set_localScale({2, 2, 1});
  GameObject* item = GameObject::Create("item", &root->transform());
  item->transform().set_localPosition({1, 0, 0});
  auto* r = item->AddComponent<SpriteRenderer>();
  r->sprite = MakeSprite(32, 32, 32, {0.5f, 0.5f});
  // The root's scale of 2 moves the item from x = 1 to x = 2 and doubles its one unit size, so it
  // spans 1 to 3 in x and -1 to 1 in y.
  EXPECT_EQ(r->bounds(), (Rect{1, -1, 2, 2}));
}

TEST(SpriteRenderer, WithoutASpriteItCoversNothing) {
  Engine engine;
  auto* r = GameObject::Create("empty")->AddComponent<SpriteRenderer>();
  // Both size and position are zero here, so a missing sprite is not an error.
  EXPECT_EQ(r->bounds(), Rect{});
}

TEST(SpriteRenderer, MaterialColourMultipliesTheTint) {
  Engine engine;
  auto* r = GameObject::Create("skin")->AddComponent<SpriteRenderer>();
  r->color = {1, 1, 1, 0.5f};
  EXPECT_EQ(r->drawColor(), (Color{1, 1, 1, 0.5f}));
  r->material = Material{"Dark Skin", {0.5f, 0.25f, 1, 1}};
  // Each channel is multiplied on its own: alpha is 0.5 x 1, while red and green come from the
  // material because the tint is 1 there.
  EXPECT_EQ(r->drawColor(), (Color{0.5f, 0.25f, 1, 0.5f}));
}

TEST(SpriteRenderer, CopiesKeepTheLook) {
  Engine engine;
  GameObject* original = GameObject::Create("Soil Block");
  auto* r = original->AddComponent<SpriteRenderer>();
  r->sprite = MakeSprite(32, 32, 32, {0.5f, 0.5f});
  r->sortingOrder = 3;
  r->color = {1, 1, 1, 0.5f};
  r->material = Material{"Glow", Color::Red()};
  GameObject* copy = GameObject::Instantiate(*original);
  auto* c = copy->GetComponent<SpriteRenderer>();
  ASSERT_NE(c, nullptr);
  // The pointers are compared, so the copy must share the sprite rather than make a second one.
  EXPECT_EQ(c->sprite, r->sprite);
  EXPECT_EQ(c->sortingOrder, 3);
  EXPECT_EQ(c->color, r->color);
  EXPECT_EQ(c->material, r->material);
}

}  // namespace
}  // namespace platform
