// Point tests in a full planner world (80 x 60 cells on four layers: 19,200
// box colliders) against the same tests in an empty one: the grid index
// should make them cost the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"

namespace {

using namespace platform;

constexpr const char* kLayers[] = {"Backgrounds", "Blocks", "Props", "Wires"};

struct World {
  Engine engine;
  SpritePtr sprite = Sprite::Create(std::make_shared<Texture>(32, 32), 32);

  explicit World(bool full) {
    GameObject* root = GameObject::Create("Block Placement");
    if (full) {
      for (const char* layer : kLayers)
        for (int y = -29; y <= 30; ++y)
          for (int x = -39; x <= 40; ++x) AddItem(root, layer, x, y);
    } else {
      AddItem(root, "Blocks", 1000, 1000);  // the index exists, the world is empty
    }
    engine.Frame(1.0 / 60);
  }

  void AddItem(GameObject* root, const char* layer, int x, int y) {
    GameObject* g = GameObject::Create(layer, &root->transform());
    g->transform().set_localPosition({float(x), float(y), 0});
    g->set_layer(LayerMask::NameToLayer(layer));
    g->AddComponent<SpriteRenderer>()->sprite = sprite;
    g->AddComponent<BoxCollider2D>();
  }
};

// Pointer positions anywhere on the grid, as the build tools ask about them.
std::vector<Vector2> Points() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-39.5f, 40.5f), y(-29.5f, 30.5f);
  std::vector<Vector2> points(4096);
  for (Vector2& p : points) p = {x(random), y(random)};
  return points;
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void OverlapPoint(benchmark::State& state, bool full, int mask) {
  World world(full);
  const std::vector<Vector2> points = Points();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    BoxCollider2D* hit = Physics2D::OverlapPoint(points[i++ & 4095], mask);
    found += hit != nullptr;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = double(found) / double(state.iterations());
}

void BM_OverlapPointFullWorld(benchmark::State& state) {
  OverlapPoint(state, true, LayerMask::GetMask("Specials", "Blocks", "Props"));
}
void BM_OverlapPointFullWorldAllLayers(benchmark::State& state) { OverlapPoint(state, true, Physics2D::AllLayers); }
void BM_OverlapPointEmptyWorld(benchmark::State& state) {
  OverlapPoint(state, false, LayerMask::GetMask("Specials", "Blocks", "Props"));
}
BENCHMARK(BM_OverlapPointFullWorld)->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_OverlapPointFullWorldAllLayers)->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_OverlapPointEmptyWorld)->Repetitions(5)->ComputeStatistics("min", Fastest);

// The pointer resting over one cell, as the build step asks every frame.
void BM_OverlapPointFullWorldSameCell(benchmark::State& state) {
  World world(true);
  const int mask = LayerMask::GetMask("Specials", "Blocks", "Props");
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint({3.2f, -7.1f}, mask));
}
BENCHMARK(BM_OverlapPointFullWorldSameCell)->Repetitions(5)->ComputeStatistics("min", Fastest);

void BM_OverlapPointAllFullWorld(benchmark::State& state) {
  World world(true);
  const std::vector<Vector2> points = Points();
  std::vector<BoxCollider2D*> hits;
  std::size_t i = 0;
  for (auto _ : state) {
    Physics2D::OverlapPointAll(points[i++ & 4095], Physics2D::AllLayers, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapPointAllFullWorld)->Repetitions(5)->ComputeStatistics("min", Fastest);

// A whole engine frame of the full world at rest. Colliders are told when
// their object moves, so a still world has no work per collider: the
// figure stays that of an empty frame however full the world.
void BM_FrameOfAStillFullWorld(benchmark::State& state) {
  World world(true);
  for (auto _ : state) world.engine.Frame(1.0 / 60);
  state.SetLabel("19,200 colliders at rest");
}
BENCHMARK(BM_FrameOfAStillFullWorld)->Repetitions(5)->ComputeStatistics("min", Fastest);

// The per-collider work there is: each frame one item of the full world
// moves to another cell, and a point test there finds it, so the index
// reads the moved collider again.
void BM_FrameMovingAnItemOfAFullWorld(benchmark::State& state) {
  World world(true);
  GameObject* root = GameObject::Find("Block Placement");
  Transform& item = *root->transform().GetChild(100);
  const int mask = LayerMask::GetMask("Backgrounds");
  int step = 0;
  for (auto _ : state) {
    const Vector2 to{float(step % 80 - 39), float(step / 80 % 60 - 29)};
    ++step;
    item.set_localPosition({to.x, to.y, 0});
    world.engine.Frame(1.0 / 60);
    benchmark::DoNotOptimize(Physics2D::OverlapPoint(to, mask));
  }
  state.SetLabel("one of 19,200 colliders moved a frame");
}
BENCHMARK(BM_FrameMovingAnItemOfAFullWorld)->Repetitions(5)->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
