#pragma once
// The listeners of one interface event (a button's click, a field's end of
// editing ...). Listeners are called in the order they were added; each gets
// an id by which it alone can be removed.
//
// A listener removed while the event is being invoked is not called any more
// in that invocation, so "remove every action" from inside a listener stops
// the rest. Copying a component (Instantiate) does not copy its listeners:
// they belong to whoever added them to the original.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (Contains(e.id)) e.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  bool Contains(ListenerId id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return true;
    return false;
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace platform
