// One frame of a full planner world: 80 x 60 cells on four layers (19,200
// sprites of 32 pixels) drawn into 1280 x 800 at the zoom that shows the
// whole world, by our camera (with its view still, and moving), by our
// rasterizer alone, and by SDL's own software renderer drawing the same
// sprites from SDL textures. Also the cost of showing a drawn frame in the
// app's own window: the upload and the present.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench_window.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sprite_renderer.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Counts allocations so the benchmark can show that a frame makes none.
// Kept out of line, so the compiler does not pair inlined frees with news.
__attribute__((noinline)) void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

constexpr int kScreenWidth = 1280, kScreenHeight = 800;
constexpr int kCellsX = 80, kCellsY = 60;
constexpr int kPicturesPerLayer = 16;

enum class Look { Opaque, Cutout, Thin };

struct Layer {
  const char* name;
  int sortingOrder;
  Look look;
  float alpha;
};

constexpr Layer kLayers[] = {
    {"Backgrounds", 1, Look::Opaque, 1},
    {"Blocks", 3, Look::Opaque, 1},
    {"Props", 4, Look::Cutout, 1},
    {"Wires", 6, Look::Thin, 0.5f},
};

// Item art of three kinds: solid tiles, shapes with a transparent surround
// and soft edges, and thin wires on a transparent square.
Bitmap ItemPicture(Look look, int variant) {
  Bitmap bmp(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t r = std::uint8_t(40 + variant * 11 + x * 3), g = std::uint8_t(90 + y * 4), b = std::uint8_t(200 - x - y);
      std::uint8_t a = 255;
      const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
      if (look == Look::Cutout) a = d2 < 144 ? 255 : (d2 < 196 ? 128 : 0);
      if (look == Look::Thin) a = (y >= 14 && y < 18) || (x >= 14 && x < 18) ? 255 : 0;
      bmp.at(x, y) = {r, g, b, a};
    }
  return bmp;
}

struct World {
  std::vector<SpritePtr> sprites[4];
  Engine engine;
  Camera* camera = nullptr;

  World() {
    for (int l = 0; l < 4; ++l)
      for (int v = 0; v < kPicturesPerLayer; ++v)
        sprites[l].push_back(Sprite::Create(std::make_shared<Texture>(ItemPicture(kLayers[l].look, v)), 32));
    GameObject* root = GameObject::Create("Block Placement");
    int n = 0;
    for (int l = 0; l < 4; ++l)
      for (int y = -29; y <= 30; ++y)
        for (int x = -39; x <= 40; ++x, ++n) {
          GameObject* g = GameObject::Create(kLayers[l].name, &root->transform());
          g->transform().set_localPosition({float(x), float(y), 0});
          g->set_layer(LayerMask::NameToLayer(kLayers[l].name));
          auto* r = g->AddComponent<SpriteRenderer>();
          r->sprite = sprites[l][std::size_t(n) % kPicturesPerLayer];
          r->sortingOrder = kLayers[l].sortingOrder;
          r->color = {1, 1, 1, kLayers[l].alpha};
        }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().set_localPosition({0.5f, 0.5f, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 30;  // 60 units high: the whole world
    engine.screen = {kScreenWidth, kScreenHeight};
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_CameraRenderFullWorld(benchmark::State& state) {
  World& world = TheWorld();
  Bitmap screen(kScreenWidth, kScreenHeight);
  world.camera->Render(screen);  // warm-up: the draw list reaches its size
  const long long before = g_allocations.load();
  for (auto _ : state) {
    world.camera->Render(screen);
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
  state.counters["sprites"] = kCellsX * kCellsY * 4;
}
// The machine may be shared: the fastest of the repetitions is the figure.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_CameraRenderFullWorld)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The same with the view moved by a hair each frame, as while panning: no
// frame finds what the one before worked out.
void BM_CameraRenderFullWorldMovingView(benchmark::State& state) {
  World& world = TheWorld();
  Bitmap screen(kScreenWidth, kScreenHeight);
  Transform& camera = world.camera->transform();
  const Vector3 home = camera.localPosition();
  int frame = 0;
  for (auto _ : state) {
    camera.set_localPosition({home.x + 0.001f * float(++frame % 2), home.y, home.z});
    world.camera->Render(screen);
    benchmark::DoNotOptimize(screen.data());
  }
  camera.set_localPosition(home);
}
BENCHMARK(BM_CameraRenderFullWorldMovingView)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The frame's sprites with their places in screen pixels, in drawing order.
struct Draw {
  const Sprite* sprite;
  Rect dst;
  Color tint;
};

std::vector<Draw> DrawList(World& world) {
  std::vector<Draw> draws;
  const float pixelsPerUnit = float(kScreenHeight) / 60.f;
  const float left = 0.5f - 30.f * kScreenWidth / kScreenHeight, bottom = 0.5f - 30.f;
  int n = 0;
  for (int l = 0; l < 4; ++l)
    for (int y = -29; y <= 30; ++y)
      for (int x = -39; x <= 40; ++x, ++n)
        draws.push_back({world.sprites[l][std::size_t(n) % kPicturesPerLayer].get(),
                         {(x - 0.5f - left) * pixelsPerUnit, (y - 0.5f - bottom) * pixelsPerUnit, pixelsPerUnit,
                          pixelsPerUnit},
                         {1, 1, 1, kLayers[l].alpha}});
  return draws;
}

void BM_RasterizerSprites(benchmark::State& state) {
  const std::vector<Draw> draws = DrawList(TheWorld());
  Bitmap screen(kScreenWidth, kScreenHeight);
  Rasterizer raster(screen);
  for (auto _ : state) {
    raster.Clear(Color::Black());
    for (const Draw& d : draws) raster.DrawSprite(*d.sprite, d.dst, d.tint);
    benchmark::DoNotOptimize(screen.data());
  }
}
BENCHMARK(BM_RasterizerSprites)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_SdlSoftwareRenderer(benchmark::State& state) {
  World& world = TheWorld();
  const std::vector<Draw> draws = DrawList(world);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::vector<SDL_Texture*> textures;
  std::vector<std::pair<const Sprite*, SDL_Texture*>> bySprite;
  for (auto& layer : world.sprites)
    for (const SpritePtr& sprite : layer) {
      const Bitmap& image = sprite->texture->image();
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                         image.height());
      SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      bySprite.push_back({sprite.get(), t});
    }
  struct SdlDraw {
    SDL_Texture* texture;
    SDL_FRect dst;
    Uint8 alpha;
  };
  std::vector<SdlDraw> sdlDraws;
  for (const Draw& d : draws) {
    SDL_Texture* t = nullptr;
    for (auto& [s, tex] : bySprite)
      if (s == d.sprite) t = tex;
    // SDL's rows run top down.
    sdlDraws.push_back({t, {d.dst.x, kScreenHeight - d.dst.y - d.dst.height, d.dst.width, d.dst.height},
                        Uint8(d.tint.a * 255 + 0.5f)});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const SdlDraw& d : sdlDraws) {
      SDL_SetTextureAlphaMod(d.texture, d.alpha);
      SDL_RenderCopyF(renderer, d.texture, nullptr, &d.dst);
    }
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(surface->pixels);
  }
  for (auto& entry : bySprite) SDL_DestroyTexture(entry.second);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlSoftwareRenderer)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The drawn full world shown in the window, frame after frame, as the app
// does after drawing each one.
void BM_PresentFrame(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  int width = 0, height = 0;
  window->GetPixelSize(width, height);
  Bitmap screen(width, height);
  TheWorld().camera->Render(screen);
  for (auto _ : state) window->Present(screen);
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height) + " on " + benchwindow::DisplayName() +
                 "; upload + present; goal 1 ms");
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
