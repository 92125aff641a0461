#pragma once
// Deterministic randomness for the art: the same seed gives the same picture
// on every machine, so no standard-library distribution is used.
#include <cstdint>
#include <string_view>

namespace assetgen {

// FNV-1a, to turn item names into seeds.
constexpr std::uint64_t HashName(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// SplitMix64.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // In [lo, hi].
  int Range(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % std::uint64_t(hi - lo + 1)); }

 private:
  std::uint64_t state_;
};

// A fixed pseudo-random value in [0, 1) for a lattice point.
inline double LatticeValue(int x, int y, std::uint64_t seed) {
  Random r(seed ^ (std::uint64_t(std::uint32_t(x)) * 0x8DA6B343ull) ^ (std::uint64_t(std::uint32_t(y)) * 0xD8163841ull << 1));
  return r.Unit();
}

}  // namespace assetgen
