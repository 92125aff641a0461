#pragma once
// Where the objects a camera's walk over the scene met lie in memory, in
// the order it met them, so that the next walk (most often over the same
// objects, in the same order) asks for their memory some steps ahead. A
// full world's objects lie all over the heap: met one by one, each costs a
// wait for memory, most of a walk's time; asked for ahead, the waits
// overlap. Addresses are only handed to the processor as hints, never
// read, so objects gone since cost nothing but a wasted hint.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class WalkAhead {
 public:
  // A new walk: the last one's addresses become the hints.
  void Start() {
    last_.swap(next_);
    next_.clear();
  }
  // The walk met `object` (and `also`, a part of it kept elsewhere, or
  // nullptr): asks for what the last walk met a few steps later.
  void Met(const void* object, const void* also) {
    const std::size_t step = next_.size();
    if (step + kSteps < last_.size()) Ask(last_[step + kSteps]);
    next_.push_back({reinterpret_cast<std::uintptr_t>(object), reinterpret_cast<std::uintptr_t>(also)});
  }

 private:
  static constexpr std::size_t kSteps = 8;
  static constexpr std::uintptr_t kLine = 64;
  // Objects and their renderers take a few cache lines each.
  static constexpr int kObjectLines = 4, kAlsoLines = 4;
  struct Addresses {
    std::uintptr_t object, also;
  };
  static void Ask(const Addresses& met) {
    for (int k = 0; k < kObjectLines; ++k) __builtin_prefetch(reinterpret_cast<const void*>(met.object + k * kLine));
    if (!met.also) return;
    for (int k = 0; k < kAlsoLines; ++k) __builtin_prefetch(reinterpret_cast<const void*>(met.also + k * kLine));
  }
  std::vector<Addresses> last_, next_;
};

}  // namespace platform
