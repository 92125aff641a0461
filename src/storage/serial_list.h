#pragma once
// A list that remembers the two numbers the world file stores beside its
// elements: the capacity (the length of the element array, with unused
// slots written as nulls) and the change counter. Both follow the rules of
// the list class that wrote the files users already hold, so a world edited
// here is written byte for byte as that program would have written it:
// capacity 0 until the first addition, then 4, doubling whenever an addition
// finds the list full; the counter rises by one with every change.
//
// The capacity is only a number: no storage is reserved for it, so a huge
// capacity read from a file costs nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace storage {

template <class T>
class SerialList {
 public:
  SerialList() = default;
  // A new list created with room for `capacity` elements.
  explicit SerialList(std::int32_t capacity) : capacity_(std::max<std::int32_t>(capacity, 0)) {}

  // A list as read from a file: its elements, its stored capacity and counter.
  static SerialList Restored(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
    SerialList list;
    list.capacity_ = std::max<std::int64_t>(capacity, static_cast<std::int64_t>(items.size()));
    list.items_ = std::move(items);
    list.version_ = version;
    return list;
  }

  void Add(T item) {
    GrowFor(items_.size() + 1);
    items_.push_back(std::move(item));
    Touch();
  }

  // The same as adding each of `items` in turn, but the elements move once.
  void AddAll(std::vector<T> items) {
    const std::size_t count = items.size();
    if (count == 0) return;
    GrowFor(items_.size() + count);
    if (items_.empty())
      items_ = std::move(items);
    else
      items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + static_cast<std::uint32_t>(count));
  }

  void Insert(std::size_t index, T item) {
    GrowFor(items_.size() + 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    Touch();
  }

  void RemoveAt(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    Touch();
  }

  // Keeps the capacity.
  void Clear() {
    items_.clear();
    Touch();
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](std::size_t index) { return items_[index]; }
  const T& operator[](std::size_t index) const { return items_[index]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T>& items() const { return items_; }

  std::int32_t capacity() const { return static_cast<std::int32_t>(capacity_); }
  std::int32_t version() const { return version_; }

  bool operator==(const SerialList&) const = default;

  // The capacity that `count` additions to a new list end with.
  static std::int32_t CapacityAfterAdditions(std::size_t count) {
    SerialList list;
    list.GrowFor(count);
    return list.capacity();
  }

 private:
  // The largest array the writing program could create.
  static constexpr std::int64_t kMaxCapacity = 0x7FEFFFFF;

  void GrowFor(std::size_t needed) {
    while (static_cast<std::int64_t>(needed) > capacity_) {
      std::int64_t grown = capacity_ == 0 ? 4 : capacity_ * 2;
      capacity_ = std::min(grown, kMaxCapacity);
      if (capacity_ == kMaxCapacity) break;
    }
  }

  // Wraps around like the 32-bit counter it mirrors.
  void Touch() { version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u); }

  std::vector<T> items_;
  std::int64_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace storage
