#pragma once
// Small ids (indexes into the owner's own list) found by a hash, open
// addressing; the owner tells whether an id is the one it looks for. The
// drawing caches of a frame keep their entries this way.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace platform {

class IdIndex {
 public:
  static constexpr int kNone = -1;

  // A hash of words for an index: one multiply per word, then the high bits
  // folded down, since a slot is picked by the low ones.
  template <class Word>
  static std::uint32_t Hash(std::span<const Word> words) {
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    for (Word w : words) hash = (hash ^ std::uint64_t(w)) * 0x9E3779B97F4A7C15ull;
    return std::uint32_t(hash ^ (hash >> 29) ^ (hash >> 47));
  }
  static std::uint32_t Hash(std::initializer_list<std::uint64_t> words) {
    return Hash(std::span<const std::uint64_t>(words.begin(), words.size()));
  }

  template <class Same>
  int Find(std::uint32_t hash, Same same) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot].id != kNone; slot = (slot + 1) & mask)
      if (slots_[slot].hash == hash && same(slots_[slot].id)) return slots_[slot].id;
    return kNone;
  }
  void Add(std::uint32_t hash, int id);
  // Keeps the slots, so that an index used every frame allocates only while
  // it grows.
  void Clear();

 private:
  struct Slot {
    std::uint32_t hash;
    int id;
  };
  void Grow();
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace platform
