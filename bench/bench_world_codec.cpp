// A full world through the world file codec: 19,200 items (80 x 60 cells in
// four categories), 50 custom blocks and a 900 kB thumbnail. Goal: decoding
// and encoding its bytes takes at most 5 ms together.
#include <benchmark/benchmark.h>

#include <random>

#include "storage/world_decoder.h"
#include "storage/world_encoder.h"

namespace {

// Each byte takes the low 8 bits of one draw and advances the caller's generator, so the order of
// the calls decides which bytes each picture gets.
std::vector<std::uint8_t> RandomBytes(std::size_t size, std::mt19937& random) {
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// The fixed seed makes every call build the same world, so the benchmarks below measure equal
// input and their figures compare from run to run.
storage::WorldData FullWorld() {
  std::mt19937 random(7);
  storage::WorldData world;
  world.tempImg = RandomBytes(900 * 1024, random);
  world.bg = 3;
  for (int slot = 1; slot <= 50; ++slot) {
    std::optional<std::vector<std::uint8_t>> alt;
    // Even slots carry a second picture and odd ones leave it empty, so 25 of the 50 blocks take
    // each path through the codec.
    if (slot % 2 == 0) alt = RandomBytes(600, random);
    world.custom.Add({"Custom" + std::to_string(slot), slot % 4, RandomBytes(700, random), alt});
  }
  struct Kind {
    const char* name;
    storage::ItemType type;
    int zIndex;
  };
  const Kind kinds[] = {{"Stone Block", storage::ItemType::Blocks, 3},
                        {"Wooden Background", storage::ItemType::Backgrounds, 1},
                        {"Oil Lantern", storage::ItemType::Specials, 5},
                        {"Wire", storage::ItemType::Wires, 6}};
  // Both ends of the ranges count: x takes 80 values and y takes 60, so 4 kinds x 80 x 60 gives
  // 19,200 items, four stacked on each cell.
  for (const Kind& kind : kinds)
    for (int x = -39; x <= 40; ++x)
      for (int y = -29; y <= 30; ++y)
        world.list.Add({kind.name, kind.name, kind.type, kind.zIndex, static_cast<float>(x), static_cast<float>(y), 0});
  return world;
}

void BM_FullWorldRoundTrip(benchmark::State& state) {
  // Encoded once ahead of the loop, so building the world stays out of the timing.
  const std::vector<std::uint8_t> bytes = storage::EncodeWorld(FullWorld());
  for (auto _ : state) {
    auto decoded = storage::DecodeWorld(bytes);
    if (!decoded.ok()) state.SkipWithError(decoded.error().c_str());
    auto encoded = storage::EncodeWorld(std::get<storage::WorldData>(decoded.value()));
    benchmark::DoNotOptimize(encoded.data());
  }
  // An iteration handles the file twice, decoding it and encoding it: 10 iterations over 1,000,000
  // bytes count as 20,000,000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size() * 2));
  state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_FullWorldRoundTrip)->Unit(benchmark::kMillisecond);

void BM_FullWorldDecode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = storage::EncodeWorld(FullWorld());
  // The decoded result is a temporary that dies within the iteration, so freeing it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(storage::DecodeWorld(bytes).ok());
}
BENCHMARK(BM_FullWorldDecode)->Unit(benchmark::kMillisecond);

// What the world list reads of it: the thumbnail alone.
void BM_FullWorldThumbnailDecode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = storage::EncodeWorld(FullWorld());
  for (auto _ : state) benchmark::DoNotOptimize(storage::DecodeWorldThumbnail(bytes).ok());
}
BENCHMARK(BM_FullWorldThumbnailDecode)->Unit(benchmark::kMicrosecond);

void BM_FullWorldEncode(benchmark::State& state) {
  const storage::WorldData world = FullWorld();
  for (auto _ : state) benchmark::DoNotOptimize(storage::EncodeWorld(world).data());
}
BENCHMARK(BM_FullWorldEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
