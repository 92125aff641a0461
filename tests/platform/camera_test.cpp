#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sprite_renderer.h"

namespace platform {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

SpritePtr SolidSprite(Rgba8 colour, int pixels = 32) {
  return Sprite::Create(std::make_shared<Texture>(Bitmap(pixels, pixels, colour)), float(pixels));
}

Camera* MakeCamera(const std::string& name, Vector3 position, float size) {
  GameObject* g = GameObject::Create(name);
  g->transform().set_localPosition(position);
  auto* cam = g->AddComponent<Camera>();
  cam->orthographicSize = size;
  cam->backgroundColor = Color::Black();
  return cam;
}

SpriteRenderer* MakeItem(const std::string& name, Rgba8 colour, Vector3 position, int order, Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().set_localPosition(position);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SolidSprite(colour);
  r->sortingOrder = order;
  return r;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The export camera: centred on the grid, half-height 30, on a 4:3 picture.
struct ViewportCase {
  Vector3 viewport;
  Vector3 world;
};

TEST(CameraConversions, ViewportPointsOfTheWholeGrid) {
  Engine engine;
  Bitmap target(1440, 1080);
  Camera* cam = MakeCamera("Export Camera", {0.5f, 0.5f, -10}, 30);
  cam->targetTexture = &target;
  const ViewportCase cases[] = {
      {{0.5f, 0.5f, 10}, {0.5f, 0.5f, 0}},   {{0, 0.5f, 0}, {-39.5f, 0.5f, -10}}, {{1, 0.5f, 0}, {40.5f, 0.5f, -10}},
      {{0.5f, 0, 0}, {0.5f, -29.5f, -10}},   {{0.5f, 1, 0}, {0.5f, 30.5f, -10}},  {{0, 1, 0}, {-39.5f, 30.5f, -10}},
  };
  for (const ViewportCase& c : cases) {
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
  }
  EXPECT_FLOAT_EQ(cam->aspect(), 4.f / 3.f);
}

TEST(CameraConversions, ScreenPointsRoundTrip) {
  Engine engine;
  engine.screen = {1280, 800};
  Camera* cam = MakeCamera("Main Camera", {3.25f, -7, -10}, 12.5f);
  for (Vector3 screen : {Vector3{0, 0, 0}, Vector3{640, 400, 5}, Vector3{1279.5f, 12.25f, 0.3f}, Vector3{-20, 900, 0}}) {
    const Vector3 world = cam->ScreenToWorldPoint(screen);
    ExpectNear(cam->WorldToScreenPoint(world), screen);
    ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(screen)), screen);
  }
  ExpectNear(cam->ScreenToWorldPoint({640, 400, 10}), {3.25f, -7, 0});
  // 800 pixels show 25 units.
  ExpectNear(cam->ScreenToWorldPoint({640 + 32, 400, 10}), {4.25f, -7, 0});
}

TEST(CameraConversions, ViewportSubRectangleOfTheScreen) {
  Engine engine;
  engine.screen = {1280, 800};
  Camera* cam = MakeCamera("Side", {0, 0, -10}, 10);
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelRect(), (Rect{640, 0, 640, 800}));
  EXPECT_FLOAT_EQ(cam->aspect(), 0.8f);
  ExpectNear(cam->ScreenToViewportPoint({960, 400, 0}), {0.5f, 0.5f, 0});
  ExpectNear(cam->ScreenToWorldPoint({640, 0, 10}), {-8, -10, 0});
  ExpectNear(cam->ScreenToWorldPoint({1280, 800, 10}), {8, 10, 0});
  // A rectangle reaching past the screen is cut to it.
  cam->rect = {0.75f, -0.5f, 1, 1};
  EXPECT_EQ(cam->pixelRect(), (Rect{960, 0, 320, 400}));
}

TEST(CameraConversions, TargetTextureIsTheScreen) {
  Engine engine;
  engine.screen = {1280, 800};
  Bitmap target(200, 100);
  Camera* cam = MakeCamera("Render Camera", {0, 0, -10}, 1);
  cam->targetTexture = &target;
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 200, 100}));
  ExpectNear(cam->ScreenToWorldPoint({200, 100, 10}), {2, 1, 0});
}

TEST(CameraMain, PrefersTheObjectNamedMainCamera) {
  Engine engine;
  Camera* prediction = MakeCamera("Prediction Camera", {}, 5);
  EXPECT_EQ(Camera::main(), prediction);
  Camera* main = MakeCamera("Main Camera", {}, 5);
  EXPECT_EQ(Camera::main(), main);
  main->set_enabled(false);
  EXPECT_EQ(Camera::main(), prediction);
  main->set_enabled(true);
  main->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), prediction);
  prediction->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraMain, DestroyedCamerasAreForgotten) {
  Engine engine;
  Camera* main = MakeCamera("Main Camera", {}, 5);
  Destroy(&main->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  engine.Frame(0.1);
  EXPECT_EQ(Camera::main(), nullptr);
  std::vector<Camera*> all;
  Camera::GetAllCameras(all);
  EXPECT_TRUE(all.empty());
}

// A 4 x 4 target shows 4 x 4 units: one pixel a unit, pixel (i, j) showing
// the cell whose centre is (i - 1.5, j - 1.5).
class CameraRender : public testing::Test {
 protected:
  Engine engine;
  Bitmap target{4, 4};
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 2);
  SpritePtr cell(Rgba8 c) { return SolidSprite(c); }
  Rgba8 at(int x, int y) const { return target.at(x, y); }
};

TEST_F(CameraRender, ClearsItsViewToTheBackground) {
  cam->backgroundColor = Color::Rgb(10, 20, 30, 40);
  cam->Render(target);
  for (const Rgba8& p : target.pixels()) EXPECT_EQ(p, (Rgba8{10, 20, 30, 40}));
}

TEST_F(CameraRender, HigherSortingOrderDrawsOnTop) {
  MakeItem("red", kRed, {-0.5f, -0.5f, 0}, 5);
  MakeItem("green", kGreen, {-0.5f, -0.5f, 0}, 1);
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kRed);
}

TEST_F(CameraRender, EqualOrdersDrawInHierarchyOrder) {
  GameObject* root = GameObject::Create("Block Placement");
  GameObject* first = GameObject::Create("first", &root->transform());
  MakeItem("child of first", kGreen, {0, 0, 0}, 3, &first->transform());
  MakeItem("second", kBlue, {-0.5f, -0.5f, 0}, 3, &root->transform());
  auto* r = first->AddComponent<SpriteRenderer>();
  r->sprite = cell(kRed);
  r->sortingOrder = 3;
  first->transform().set_localPosition({-0.5f, -0.5f, 0});
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kBlue);  // first, then its child, then second
  root->transform().GetChild(1)->SetAsFirstSibling();
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kGreen);
}

TEST_F(CameraRender, TintAndMaterialColourTheSprite) {
  auto* r = MakeItem("wire", {255, 255, 255, 255}, {-0.5f, -0.5f, 0}, 6);
  r->color = {1, 1, 1, 0.5f};
  r->material.color = Color::Red();
  cam->Render(target);
  EXPECT_EQ(at(1, 1), (Rgba8{128, 0, 0, 255}));
}

TEST_F(CameraRender, SkipsInactiveDisabledAndMaskedRenderers) {
  MakeItem("inactive", kRed, {-1.5f, -1.5f, 0}, 0)->gameObject().SetActive(false);
  MakeItem("disabled", kRed, {-0.5f, -1.5f, 0}, 0)->set_enabled(false);
  GameObject* hidden = GameObject::Create("hidden parent");
  hidden->SetActive(false);
  MakeItem("under a hidden parent", kRed, {0.5f, -1.5f, 0}, 0, &hidden->transform());
  auto* ui = MakeItem("on the UI layer", kRed, {1.5f, -1.5f, 0}, 0);
  ui->gameObject().set_layer(LayerMask::NameToLayer("UI"));
  cam->cullingMask = ~LayerMask::GetMask("UI");
  MakeItem("off the camera's rendering layers", kRed, {1.5f, 1.5f, 0}, 0)->renderingLayerMask = 2;
  MakeItem("on one of them", kGreen, {0.5f, 1.5f, 0}, 0)->renderingLayerMask = 3;
  cam->renderingLayerMask = ~std::uint32_t{2};
  MakeItem("shown", kGreen, {-1.5f, 1.5f, 0}, 0);
  cam->Render(target);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, 0), kBlack) << x;
  EXPECT_EQ(at(0, 3), kGreen);
  EXPECT_EQ(at(2, 3), kGreen);
  EXPECT_EQ(at(3, 3), kBlack);
}

TEST_F(CameraRender, DrawsThePersistentSceneToo) {
  auto* kept = MakeItem("World Manager", kGreen, {0.5f, 0.5f, 0}, 0);
  DontDestroyOnLoad(&kept->gameObject());
  cam->Render(target);
  EXPECT_EQ(at(2, 2), kGreen);
}

TEST_F(CameraRender, SpritesPartlyInViewAreCutAtItsEdge) {
  auto* wide = MakeItem("wide", kRed, {2, 0, 0}, 0);  // 2 x 2 units centred on the right edge
  wide->gameObject().transform().set_localScale({2, 2, 1});
  MakeItem("outside", kGreen, {5, 0, 0}, 0);
  cam->Render(target);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, y), (x == 3 && (y == 1 || y == 2)) ? kRed : kBlack) << x << "," << y;
}

TEST_F(CameraRender, FollowsTheCameraPositionAndSize) {
  MakeItem("cell", kRed, {10, 10, 0}, 0);
  cam->transform().set_localPosition({10.5f, 10.5f, -10});
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kRed);
  cam->orthographicSize = 1;  // 2 x 2 units: each cell two pixels
  cam->transform().set_localPosition({10, 10, -10});
  cam->Render(target);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(at(x, y), (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? kRed : kBlack) << x << "," << y;
}

TEST_F(CameraRender, OnlyItsViewportIsTouched) {
  target.Fill(kBlue);
  cam->rect = {0, 0, 0.5f, 1};  // left half: 2 x 4 pixels showing 2 x 4 units
  MakeItem("cell", kRed, {0.5f, 0.5f, 0}, 0);
  cam->Render(target);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(at(0, y), kBlack) << y;
    EXPECT_EQ(at(1, y), y == 2 ? kRed : kBlack) << y;
    EXPECT_EQ(at(2, y), kBlue) << y;
    EXPECT_EQ(at(3, y), kBlue) << y;
  }
}

TEST_F(CameraRender, TwoRendersGiveIdenticalPixels) {
  for (int i = 0; i < 6; ++i) {
    auto* r = MakeItem("item " + std::to_string(i), {Rgba8{std::uint8_t(40 * i), 90, 200, std::uint8_t(100 + 25 * i)}},
                       {i * 0.37f - 1, i * 0.21f - 0.7f, 0}, i % 3);
    r->color = {1, 0.8f, 0.6f, 0.9f};
  }
  Bitmap big(97, 61);
  cam->Render(big);
  const Bitmap first = big;
  big.Fill({});
  cam->Render(big);
  EXPECT_EQ(big, first);
}

// A snapshot draws the scene as it was when taken, with Render's pixels,
// on another thread, whatever became of the scene and its pictures since.
TEST_F(CameraRender, ASnapshotDrawsTheSceneAsItWasWhenTaken) {
  std::vector<SpriteRenderer*> items;
  for (int i = 0; i < 40; ++i) {
    items.push_back(MakeItem("item " + std::to_string(i), {Rgba8{std::uint8_t(6 * i), 90, 200, std::uint8_t(80 + 4 * i)}},
                             {i * 0.37f - 7, (i % 7) * 0.61f - 2.7f, 0}, i % 3));
    items.back()->color = {1, 0.8f, 0.6f, i % 2 ? 1.f : 0.7f};
  }
  cam->backgroundColor = Color::Rgb(10, 20, 30);
  Bitmap rendered(300, 280);
  cam->Render(rendered);

  Camera::Snapshot snapshot = cam->TakeSnapshot(300, 280);
  items[3]->transform().set_localPosition({1, 1, 0});
  Destroy(&items[17]->gameObject());
  items[18]->sprite = SolidSprite(kRed);
  engine.Frame(1.0 / 60);  // the destroyed item and the sprite it drew from are gone
  Bitmap drawn(300, 280);
  std::thread([&] { snapshot.Draw(drawn); }).join();
  EXPECT_EQ(drawn, rendered);
  Bitmap other(299, 280);
  snapshot.Draw(other);
  EXPECT_EQ(other, Bitmap(299, 280)) << "a target of another size is left alone";
}

// Larger than one drawing tile, with sprites across the tiles' edges: the
// camera gives exactly the pixels of drawing every sprite in order at once.
TEST(CameraRenderTiles, SamePixelsAsOneDrawInOrder) {
  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 9.375f);  // 300 rows: 16 pixels a unit
  Bitmap ring(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ring.at(x, y) = {std::uint8_t(x * 8), std::uint8_t(y * 8), 90, std::uint8_t((x + y) % 3 == 0 ? 0 : 60 + x * 6)};
  auto sprite = Sprite::Create(std::make_shared<Texture>(ring), 32);
  struct Placed {
    Vector2 position;
    int order;
    Color tint;
  };
  std::vector<Placed> items;
  for (int k = 0; k < 24; ++k)
    for (int m = 0; m < 5; ++m)
      items.push_back({{k * 0.75f - 8.5f, m * 3.5625f - 4.5f + (k % 4) * 0.125f}, (k * 7 + m) % 5,
                       {1, 0.125f * m + 0.5f, 1, k % 2 ? 1.f : 0.5f}});
  for (std::size_t i = 0; i < items.size(); ++i) {
    GameObject* g = GameObject::Create("item " + std::to_string(i));
    g->transform().set_localPosition(Vector3(items[i].position));
    g->transform().set_localScale({1.5f, 1.5f, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = items[i].order;
    r->color = items[i].tint;
  }
  Bitmap tiled(300, 300);
  cam->Render(tiled);

  Bitmap direct(300, 300, kBlack);
  Rasterizer raster(direct);
  for (int order = 0; order < 5; ++order)
    for (const Placed& p : items)
      if (p.order == order)
        raster.DrawSprite(*sprite, {(p.position.x - 0.75f + 9.375f) * 16, (p.position.y - 0.75f + 9.375f) * 16, 24, 24},
                          p.tint);
  EXPECT_EQ(tiled, direct);
}

// A picture bigger than the view (a world background, see-through in parts
// or opaque all over) under a world of cells, opaque ones, see-through ones
// and gaps: the camera leaves out what the opaque cells hide, and the clear
// that an opaque picture replaces, and still gives exactly the pixels of
// drawing everything in order, in the first frame and in the next.
class CameraBigPicture : public testing::TestWithParam<bool> {};

TEST_P(CameraBigPicture, UnderCellsGivesThePixelsOfDrawingInOrder) {
  const bool opaqueSky = GetParam();
  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 9.375f);  // 300 x 300 pixels, 16 a unit
  Bitmap sky(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      sky.at(x, y) = {std::uint8_t(x * 6), std::uint8_t(y * 6), 120,
                      std::uint8_t(opaqueSky ? 255 : y > 30 ? 0 : 255 - x)};
  auto big = Sprite::Create(std::make_shared<Texture>(sky), 2);  // 20 units: more than the view
  GameObject* back = GameObject::Create("background");
  auto* backRenderer = back->AddComponent<SpriteRenderer>();
  backRenderer->sprite = big;
  backRenderer->sortingOrder = -5;
  auto solid = Sprite::Create(std::make_shared<Texture>(Bitmap(4, 4, {30, 200, 90, 255})), 4);
  auto glass = Sprite::Create(std::make_shared<Texture>(Bitmap(4, 4, {200, 220, 255, 100})), 4);
  struct Cell {
    Vector2 position;
    const SpritePtr* sprite;
  };
  std::vector<Cell> cells;
  for (int x = -6; x <= 5; ++x)
    for (int y = -7; y <= 4; ++y) {
      if ((x * 7 + y * 3) % 11 == 0) continue;  // gaps
      cells.push_back({{x * 0.78125f, y * 0.78125f + 0.3f}, (x + y) % 5 == 0 ? &glass : &solid});
    }
  for (const Cell& cell : cells) {
    auto* r = MakeItem("cell", kBlack, Vector3(cell.position), 3);
    r->sprite = *cell.sprite;
    r->gameObject().transform().set_localScale({0.78125f, 0.78125f, 1});
  }
  Bitmap direct(300, 300, kBlack);
  Rasterizer raster(direct);
  raster.DrawSprite(*big, {(-10 + 9.375f) * 16, (-10 + 9.375f) * 16, 320, 320});
  for (const Cell& cell : cells)
    raster.DrawSprite(**cell.sprite, {(cell.position.x - 0.390625f + 9.375f) * 16,
                                      (cell.position.y - 0.390625f + 9.375f) * 16, 12.5f, 12.5f});
  Bitmap camera(300, 300);
  for (int frame = 1; frame <= 2; ++frame) {
    camera.Fill({1, 2, 3, 4});
    cam->Render(camera);
    EXPECT_EQ(camera, direct) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Skies, CameraBigPicture, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Opaque" : "SeeThrough");
                         });

TEST_F(CameraRender, PicturesChangedSinceTheLastFrameShowAsTheyAreNow) {
  auto* under = MakeItem("under", kRed, {-0.5f, -0.5f, 0}, 0);
  auto* over = MakeItem("over", kGreen, {-0.5f, -0.5f, 0}, 1);
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kGreen);
  over->sprite->texture->image().Fill({0, 0, 0, 0});
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kRed);
  under->sprite->texture->image().Fill(kBlue);
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kBlue);
  under->sprite->texture = std::make_shared<Texture>(Bitmap(32, 32, kGreen));
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kGreen);
  under->sprite->texture->image() = Bitmap(32, 32, kRed);
  cam->Render(target);
  EXPECT_EQ(at(1, 1), kRed);
}

// A tint of its own for every sprite in every frame makes new draws every
// frame, until what the camera keeps fills up and starts over; the last
// frames show tints seen before that. Every frame still shows exactly the
// sprites as they are.
TEST(CameraRenderKept, FramesStayRightWhileWhatIsKeptFillsAndStartsOver) {
  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 8);  // 64 x 64 pixels: four a unit
  Bitmap picture(4, 4, {200, 120, 40, 255});
  picture.at(1, 1) = {10, 90, 200, 128};
  auto sprite = Sprite::Create(std::make_shared<Texture>(picture), 4);
  std::vector<SpriteRenderer*> items;
  for (int y = -8; y < 8; ++y)
    for (int x = -8; x < 8; ++x) {
      auto* r = MakeItem("item", kBlack, {x + 0.5f, y + 0.5f, 0}, 0);
      r->sprite = sprite;
      items.push_back(r);
    }
  Bitmap frame(64, 64);
  for (int f = 0; f < 160; ++f) {
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i]->color = {1, float(f % 140 * 256 + int(i)) / 40960, 1, 1};
    cam->Render(frame);
    if (f % 40 != 39) continue;
    Bitmap direct(64, 64, kBlack);
    Rasterizer raster(direct);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Vector3 p = items[i]->transform().position();
      raster.DrawSprite(*sprite, {(p.x - 0.5f + 8) * 4, (p.y - 0.5f + 8) * 4, 4, 4}, items[i]->color);
    }
    EXPECT_EQ(frame, direct) << "frame " << f;
  }
}

// A close-up view of many pictures (a tint of its own for each of 256
// cells of 100 x 100 pixels) takes more than half of what the camera keeps
// for a still view: the first frame draws the cells as they are, the second
// makes their looks, and the frames after draw from those, never making
// them again, with the pixels of drawing each cell in order.
TEST(CameraRenderKept, AViewThatTakesHalfTheRoomKeepsItsLooks) {
  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 8);  // 1600 x 1600 pixels: a hundred a unit
  Bitmap picture(4, 4, {200, 120, 40, 255});
  picture.at(1, 1) = {10, 90, 200, 128};
  auto sprite = Sprite::Create(std::make_shared<Texture>(picture), 4);
  Bitmap direct(1600, 1600, kBlack);
  Rasterizer raster(direct);
  for (int y = -8; y < 8; ++y)
    for (int x = -8; x < 8; ++x) {
      auto* r = MakeItem("item", kBlack, {x + 0.5f, y + 0.5f, 0}, 0);
      r->sprite = sprite;
      r->color = {1, float((y + 8) * 16 + x + 8) / 256, 1, 1};
      raster.DrawSprite(*sprite, {(x + 8) * 100.f, (y + 8) * 100.f, 100, 100}, r->color);
    }
  Bitmap frame(1600, 1600);
  cam->Render(frame);
  cam->Render(frame);
  ASSERT_FALSE(cam->stillLooks().Roomy());
  const std::uint64_t sightings = cam->stillLooks().sightings();
  for (int f = 0; f < 3; ++f) {
    cam->Render(frame);
    EXPECT_EQ(cam->stillLooks().sightings(), sightings) << "frame " << f + 3 << " made its looks again";
    EXPECT_EQ(frame, direct) << "frame " << f + 3;
  }
}

// A sprite under a later one is left out only when that one hides all of
// it; whatever the case, the camera gives the pixels of drawing both in
// order.
struct CoverCase {
  const char* name;
  Rgba8 overPixel;       // the later sprite: all its pixels but one
  Rgba8 overCorner;      // its lower left pixel
  float overAlpha;       // its tint's alpha
  Vector3 overPosition;  // the first sprite is at the origin
  int overOrder;         // the first sprite's is 1
};

class CameraCover : public testing::TestWithParam<CoverCase> {
 protected:
  void SamePixelsAsDrawingBothInOrderAt(int scale);
};

// At four pixels a unit the sprites are drawn by looks; at forty, by their
// stamps in the first frame and by looks in the second.
TEST_P(CameraCover, SamePixelsAsDrawingBothInOrder) {
  for (int scale : {4, 40}) SamePixelsAsDrawingBothInOrderAt(scale);
}

void CameraCover::SamePixelsAsDrawingBothInOrderAt(int scale) {
  const CoverCase& c = GetParam();
  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 1);  // two units high
  Bitmap underPicture(4, 4, {200, 100, 50, 255});
  underPicture.at(1, 2) = {10, 20, 30, 255};
  Bitmap overPicture(4, 4, c.overPixel);
  overPicture.at(0, 0) = c.overCorner;
  struct Placed {
    Bitmap* picture;
    Vector3 position;
    int order;
    Color tint;
  };
  const Placed placed[] = {{&underPicture, {0, 0, 0}, 1, Color::White()},
                           {&overPicture, c.overPosition, c.overOrder, {1, 1, 1, c.overAlpha}}};
  std::vector<SpritePtr> sprites;
  for (const Placed& p : placed) {
    auto* r = MakeItem("item", kBlack, p.position, p.order);
    r->sprite = Sprite::Create(std::make_shared<Texture>(*p.picture), 4);
    r->color = p.tint;
    sprites.push_back(r->sprite);
  }
  Bitmap direct(2 * scale, 2 * scale, kBlack);
  Rasterizer raster(direct);
  const int first = c.overOrder < 1 ? 1 : 0;
  const float size = float(scale);
  for (int k : {first, 1 - first}) {
    const Placed& p = placed[k];
    raster.DrawSprite(*sprites[std::size_t(k)],
                      {(p.position.x - 0.5f + 1) * size, (p.position.y - 0.5f + 1) * size, size, size}, p.tint);
  }
  Bitmap camera(2 * scale, 2 * scale);
  for (int frame = 1; frame <= 2; ++frame) {
    camera.Fill({1, 2, 3, 4});
    cam->Render(camera);
    EXPECT_EQ(camera, direct) << scale << " pixels a unit, frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraCover,
    testing::Values(CoverCase{"Opaque on the same pixels", kGreen, kGreen, 1, {0, 0, 0}, 3},
                    CoverCase{"Half transparent tint", kGreen, kGreen, 0.5f, {0, 0, 0}, 3},
                    CoverCase{"Picture with a hole", kGreen, {0, 0, 0, 0}, 1, {0, 0, 0}, 3},
                    CoverCase{"Picture with a soft pixel", kGreen, {0, 255, 0, 128}, 1, {0, 0, 0}, 3},
                    CoverCase{"Not all of it covered", kGreen, kGreen, 1, {0.5f, 0, 0}, 3},
                    CoverCase{"Drawn before it", kGreen, kGreen, 1, {0, 0, 0}, 0}),
    [](const testing::TestParamInfo<CoverCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Frames shown one after the other (RenderAllCameras): while the view
// moves, every sprite is drawn at the whole pixels it covers; the frame
// after a move is asked for, and with the view standing still it is drawn
// exactly. A picture drawn on its own is always exact.
class CameraMoving : public testing::Test {
 protected:
  struct Placed {
    Vector2 position;
    int order;
    Color tint;
  };
  void SetUp() override {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        picture.at(x, y) = {std::uint8_t(x * 30), std::uint8_t(y * 30), 90,
                            std::uint8_t((x + 2 * y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 150 : 255)};
    sprite = Sprite::Create(std::make_shared<Texture>(picture), 8);
    for (int k = 0; k < 14; ++k)
      for (int m = 0; m < 12; ++m)
        items.push_back({{k * 0.71875f - 5.03125f, m * 0.78125f - 4.4375f + (k % 3) * 0.09375f}, (k + m) % 3,
                         {1, 1, 1, m % 4 == 0 ? 0.5f : 1.f}});
    for (const Placed& p : items) {
      auto* r = MakeItem("cell", kBlack, Vector3(p.position), p.order);
      r->sprite = sprite;
      r->color = p.tint;
      r->gameObject().transform().set_localScale({0.78125f, 0.78125f, 1});
    }
  }
  // The sprites drawn one by one into a 300 x 300 view centred on `centre`,
  // 300 / (2 * size) pixels a unit, each at the whole pixels it covers when
  // `wholePixels`.
  Bitmap Direct(Vector2 centre, float size, bool wholePixels) const {
    Bitmap direct(300, 300, kBlack);
    Rasterizer raster(direct);
    const float scale = 150 / size;
    for (int order = 0; order < 3; ++order)
      for (const Placed& p : items) {
        if (p.order != order) continue;
        Rect dst{(p.position.x - 0.390625f - (centre.x - size)) * scale,
                 (p.position.y - 0.390625f - (centre.y - size)) * scale, 0.78125f * scale, 0.78125f * scale};
        if (wholePixels) {
          const Rasterizer::PixelBox box = Rasterizer::Covered(dst);
          dst = {float(box.x0), float(box.y0), float(box.x1 - box.x0), float(box.y1 - box.y0)};
        }
        raster.DrawSprite(*sprite, dst, p.tint);
      }
    return direct;
  }
  Bitmap Shown() {
    Bitmap screen(300, 300);
    Camera::RenderAllCameras(screen);
    return screen;
  }
  void MoveTo(Vector2 centre, float size) {
    cam->transform().set_localPosition({centre.x, centre.y, -10});
    cam->orthographicSize = size;
  }

  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 9.375f);  // 16 pixels a unit
  Bitmap picture{8, 8};
  SpritePtr sprite;
  std::vector<Placed> items;
};

TEST_F(CameraMoving, SpritesAreDrawnAtTheirWholePixelsWhileTheViewMoves) {
  EXPECT_EQ(Shown(), Direct({0, 0}, 9.375f, false)) << "the first frame shown";
  const struct {
    Vector2 centre;
    float size;
  } moves[] = {{{0.53125f, 0.28125f}, 9.375f}, {{0.5625f, 0.25f}, 7.5f}, {{-0.65625f, 0.40625f}, 6.25f}};
  for (const auto& move : moves) {
    MoveTo(move.centre, move.size);
    engine.Frame(0.1);
    ASSERT_GT(engine.SecondsUntilWork(), 0);
    const Bitmap moving = Shown();
    EXPECT_EQ(moving, Direct(move.centre, move.size, true)) << move.size;
    EXPECT_NE(moving, Direct(move.centre, move.size, false)) << "the case shows the difference";
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "the still frame after it is asked for";
    engine.Frame(0.1);
    EXPECT_EQ(Shown(), Direct(move.centre, move.size, false)) << move.size;
  }
}

TEST_F(CameraMoving, PicturesDrawnOnTheirOwnAreExactWhateverTheViewDid) {
  Shown();
  MoveTo({0.53125f, 0.28125f}, 7.5f);
  Bitmap own(300, 300);
  cam->Render(own);
  EXPECT_EQ(own, Direct({0.53125f, 0.28125f}, 7.5f, false));
  Bitmap offscreen(300, 300);
  cam->targetTexture = &offscreen;
  Shown();
  MoveTo({-0.65625f, 0.40625f}, 6.25f);
  Shown();
  EXPECT_EQ(offscreen, Direct({-0.65625f, 0.40625f}, 6.25f, false));
}

TEST_F(CameraMoving, PicturesChangedWhileTheViewMovesShowAsTheyAreNow) {
  Shown();
  MoveTo({0.53125f, 0.28125f}, 7.5f);
  Shown();
  sprite->texture->image().Fill({20, 200, 60, 255});
  picture.Fill({20, 200, 60, 255});
  MoveTo({0.5625f, 0.25f}, 7.5f);
  EXPECT_EQ(Shown(), Direct({0.5625f, 0.25f}, 7.5f, true));
}

// A still view shown frame after frame: a world background under cells,
// see-through and opaque, and a hand's preview over them. Whatever changes
// between two frames, the frame shown has the pixels of drawing it all
// anew, and only the blocks under what changed are drawn anew.
struct KeptScene {
  static constexpr std::size_t kView = 300 * 300;
  // A cell's 12.5 x 12.5 pixels reach at most 2 x 2 blocks of 16 x 16.
  static constexpr std::size_t kCellBlocks = 4 * 16 * 16;

  KeptScene() {
    Bitmap sky(40, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) sky.at(x, y) = {std::uint8_t(x * 6), std::uint8_t(y * 6), 120, 255};
    background = MakeItem("background", kBlack, {}, -5);
    background->sprite = Sprite::Create(Texture::Fixed(std::move(sky)), 2);  // 20 units: more than the view
    for (int x = -6; x <= 5; ++x)
      for (int y = -6; y <= 5; ++y) {
        auto* cell = MakeItem("cell", kBlack, {x * 0.78125f, y * 0.78125f + 0.3f, 0}, 3);
        cell->sprite = (x + y) % 4 == 0 ? glass : solid;
        cell->gameObject().transform().set_localScale({0.78125f, 0.78125f, 1});
        cells.push_back(cell);
      }
    preview = MakeItem("preview", kBlack, {0.4f, 0.2f, 0}, 10);
    preview->sprite = glass;
    preview->color = {1, 1, 1, 0.5f};
    preview->gameObject().transform().set_localScale({0.78125f, 0.78125f, 1});
  }
  static SpritePtr FixedCell(Rgba8 colour) { return Sprite::Create(Texture::Fixed(Bitmap(4, 4, colour)), 4); }
  Bitmap Shown() {
    Bitmap screen(300, 300, {9, 9, 9, 9});
    Camera::RenderAllCameras(screen);
    return screen;
  }
  // The same view drawn on its own, whole.
  Bitmap Drawn() {
    Bitmap picture(300, 300);
    cam->Render(picture);
    return picture;
  }
  // The same, leaving what the camera keeps for its frames as it was.
  Bitmap Snapped() {
    Bitmap picture(300, 300);
    cam->TakeSnapshot(300, 300).Draw(picture);
    return picture;
  }
  // The frame shown after the clock alone moved on by `seconds`.
  Bitmap ShownLater(double seconds) {
    engine.PassIdleTime(seconds);
    Bitmap screen(300, 300, {9, 9, 9, 9});
    Camera::RenderAllCameras(screen, std::nullopt, true);
    return screen;
  }

  Engine engine;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 9.375f);  // 300 x 300 pixels, 16 a unit
  SpritePtr solid = FixedCell({30, 200, 90, 255});
  SpritePtr glass = FixedCell({200, 220, 255, 100});
  SpriteRenderer* background = nullptr;
  std::vector<SpriteRenderer*> cells;
  SpriteRenderer* preview = nullptr;
};

TEST(CameraKeptFrame, ShowsWhatChangedWithThePixelsOfDrawingItAll) {
  struct Case {
    const char* label;
    std::function<void(KeptScene&)> change;
    std::size_t fewest, most;  // pixels drawn anew
  };
  const Case cases[] = {
      {"nothing", [](KeptScene&) {}, 0, 0},
      {"a cell's next picture", [](KeptScene& f) { f.cells[40]->sprite = f.glass; }, 1, KeptScene::kCellBlocks},
      {"a see-through cell made opaque", [](KeptScene& f) { f.cells[0]->sprite = f.solid; }, 1, KeptScene::kCellBlocks},
      {"a cell's tint", [](KeptScene& f) { f.cells[77]->color = {1, 0.5f, 0.5f, 1}; }, 1, KeptScene::kCellBlocks},
      {"the preview moved a cell on",
       [](KeptScene& f) { f.preview->gameObject().transform().set_localPosition({1.18f, 0.2f, 0}); }, 1,
       2 * KeptScene::kCellBlocks},
      {"the preview drawn under the cells", [](KeptScene& f) { f.preview->sortingOrder = 1; }, 1, KeptScene::kCellBlocks},
      {"a cell switched off", [](KeptScene& f) { f.cells[5]->gameObject().SetActive(false); }, KeptScene::kView, KeptScene::kView},
      {"the background colour", [](KeptScene& f) { f.cam->backgroundColor = Color::Red(); }, KeptScene::kView, KeptScene::kView},
      {"a cell's picture changed in place",
       [](KeptScene& f) { f.cells[40]->sprite->texture->image().Fill({250, 10, 10, 255}); }, KeptScene::kView, KeptScene::kView},
      {"another background",
       [](KeptScene& f) { f.background->sprite = Sprite::Create(Texture::Fixed(Bitmap(40, 40, {90, 40, 200, 255})), 2); },
       1, KeptScene::kView},
      {"a background whose pixels may change",
       [](KeptScene& f) {
         f.background->sprite = Sprite::Create(std::make_shared<Texture>(Bitmap(40, 40, {90, 40, 200, 255})), 2);
       },
       KeptScene::kView, KeptScene::kView},
  };
  for (const Case& c : cases) {
    KeptScene scene;
    scene.Shown();
    scene.Shown();
    c.change(scene);
    const Bitmap shown = scene.Shown();
    EXPECT_EQ(shown, scene.Drawn()) << c.label;
    EXPECT_GE(scene.cam->pixelsDrawnAnew(), c.fewest) << c.label;
    EXPECT_LE(scene.cam->pixelsDrawnAnew(), c.most) << c.label;
    EXPECT_EQ(scene.Shown(), shown) << c.label << ": the frame after";
  }
}

// Woken for a step of its animations, nothing else having moved, a still
// view draws the blocks of the frames that changed from what it kept, with
// the pixels of drawing it all; an animation whose frame would not take its
// draw's place has the scene walked and drawn as any change is.
TEST(CameraKeptFrame, AStepOfItsAnimationsAloneDrawsTheirChangesWithThePixelsOfDrawingItAll) {
  struct Case {
    const char* label;
    std::function<void(KeptScene&)> animate;
    const char* alone;  // per step: y when drawn from the kept draws alone
    std::size_t fewest, most;  // pixels drawn anew at each step
  };
  const SpritePtr red = KeptScene::FixedCell({220, 30, 30, 255});
  const SpritePtr big = Sprite::Create(Texture::Fixed(Bitmap(8, 8, {220, 30, 30, 255})), 4);
  const SpritePtr changeable = Sprite::Create(std::make_shared<Texture>(Bitmap(4, 4, {220, 30, 30, 255})), 4);
  const Case cases[] = {
      {"opaque frames", [&](KeptScene& f) { f.cells[40]->Animate({f.solid, red}, 0.1); }, "yyy", 1,
       KeptScene::kCellBlocks},
      {"a see-through frame, then an opaque one", [&](KeptScene& f) { f.cells[40]->Animate({f.glass, red}, 0.1); },
       "yyy", 1, KeptScene::kCellBlocks},
      {"ten cells",
       [&](KeptScene& f) {
         for (int i = 0; i < 10; ++i) f.cells[std::size_t(i) * 13]->Animate({f.solid, red}, 0.1);
       },
       "yyy", 1, 10 * KeptScene::kCellBlocks},
      {"out of view", [&](KeptScene& f) { MakeItem("far", kRed, {40, 40, 0}, 3)->Animate({f.solid, red}, 0.1); }, "yyy",
       0, 0},
      {"a frame of another size", [&](KeptScene& f) { f.cells[40]->Animate({f.solid, big}, 0.1); }, "nnn", 1,
       KeptScene::kView},
      // Only the steps to it: the fixed frame after it steps alone.
      {"a frame whose pixels may change", [&](KeptScene& f) { f.cells[40]->Animate({f.solid, changeable}, 0.1); },
       "nyn", 1, KeptScene::kView},
  };
  for (const Case& c : cases) {
    KeptScene scene;
    c.animate(scene);
    scene.Shown();
    const Bitmap first = scene.Shown();
    for (int step = 1; step <= 3; ++step) {
      const Bitmap shown = scene.ShownLater(0.1);
      EXPECT_EQ(shown, scene.Snapped()) << c.label << ", step " << step;
      EXPECT_EQ(scene.cam->steppedAnimationsAlone(), c.alone[step - 1] == 'y') << c.label << ", step " << step;
      EXPECT_GE(scene.cam->pixelsDrawnAnew(), c.fewest) << c.label << ", step " << step;
      EXPECT_LE(scene.cam->pixelsDrawnAnew(), c.most) << c.label << ", step " << step;
      if (c.fewest > 0) {
        EXPECT_EQ(shown == first, step % 2 == 0) << c.label << ", step " << step;
      }
    }
    EXPECT_EQ(scene.Shown(), scene.Snapped()) << c.label << ": a frame of the engine after";
    EXPECT_FALSE(scene.cam->steppedAnimationsAlone()) << c.label;
  }
}

TEST(CameraWorldPicture, ThumbnailDrawsEighteenPixelsACell) {
  Engine engine;
  Bitmap target(1440, 1080);
  Camera* cam = MakeCamera("Export Camera", {0.5f, 0.5f, -10}, 30);
  MakeItem("Soil Block", kRed, {0, 0, 0}, 3);
  cam->Render(target);
  int x0 = 1440, x1 = -1, y0 = 1080, y1 = -1;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1440; ++x)
      if (target.at(x, y) == kRed) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // Cell (0, 0) spans x -0.5 .. 0.5 of a view starting at -39.5: pixels 702 .. 719.
  EXPECT_EQ(x0, 702);
  EXPECT_EQ(x1, 719);
  EXPECT_EQ(y0, 522);
  EXPECT_EQ(y1, 539);
}

// The backdrop shows wherever no camera draws, whatever the screen held
// before, as if the screen had been filled with it first.
TEST(CameraRenderAll, TheBackdropShowsWhereNoCameraDraws) {
  struct Case {
    const char* what;
    Rect rect;
    CameraClearFlags clear;
    bool toTexture;
    int blueColumns;  // of 4, from the left
  };
  const Case cases[] = {
      {"a camera over the whole screen", {0, 0, 1, 1}, CameraClearFlags::SolidColor, false, 4},
      {"a camera over the left half", {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, false, 2},
      {"a camera over all but a sliver", {0, 0, 0.99f, 1}, CameraClearFlags::SolidColor, false, 4},
      {"a camera that does not clear", {0, 0, 1, 1}, CameraClearFlags::Nothing, false, 0},
      {"a camera drawing into a texture", {0, 0, 1, 1}, CameraClearFlags::SolidColor, true, 0},
  };
  const Rgba8 kBackdrop{0, 0, 0, 255}, kOld{9, 9, 9, 9};
  for (const Case& c : cases) {
    Engine engine;
    Bitmap offscreen(4, 2);
    Camera* cam = MakeCamera("Main Camera", {}, 1);
    cam->backgroundColor = Color::Rgb(0, 0, 255);
    cam->rect = c.rect;
    cam->clearFlags = c.clear;
    if (c.toTexture) cam->targetTexture = &offscreen;
    Bitmap screen(4, 2, kOld);
    Camera::RenderAllCameras(screen, kBackdrop);
    Bitmap filledFirst(4, 2, kBackdrop);
    Camera::RenderAllCameras(filledFirst);
    EXPECT_EQ(screen, filledFirst) << c.what;
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(screen.at(x, 1), x < c.blueColumns ? kBlue : kBackdrop) << c.what << ", column " << x;
  }
}

TEST(CameraRenderAll, ByDepthIntoTheScreenOrTheirTarget) {
  Engine engine;
  Bitmap screen(2, 2);
  Bitmap offscreen(2, 2);
  Camera* front = MakeCamera("Front", {}, 1);
  front->depth = 1;
  front->backgroundColor = Color::Red();
  front->rect = {0, 0, 0.5f, 1};
  Camera* back = MakeCamera("Main Camera", {}, 1);
  back->depth = -1;
  back->backgroundColor = Color::Rgb(0, 0, 255);
  Camera* render = MakeCamera("Render Camera", {}, 1);
  render->backgroundColor = Color::Rgb(0, 255, 0);
  render->targetTexture = &offscreen;
  Camera* off = MakeCamera("Switched off", {}, 1);
  off->set_enabled(false);
  off->backgroundColor = Color::White();

  Camera::RenderAllCameras(screen);
  EXPECT_EQ(screen.at(0, 0), kRed);
  EXPECT_EQ(screen.at(1, 0), kBlue);
  EXPECT_EQ(offscreen.at(1, 1), kGreen);
}

}  // namespace
}  // namespace platform
