#include "shell/world_list.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/rect_transform.h"
#include "shell/planner_slot.h"

namespace shell {

void WorldList::Show(std::vector<std::string> worlds) {
  worlds_ = std::move(worlds);
  changed_ = true;
}

void WorldList::Remove(const std::string& world) {
  auto it = std::ranges::find(worlds_, world);
  if (it == worlds_.end()) return;
  worlds_.erase(it);
  if (auto entry = built_.find(world); entry != built_.end()) {
    if (entry->second) Drop(*entry->second);
    built_.erase(entry);
  }
  changed_ = true;
}

void WorldList::Update() {
  if (!grid || !viewport || !entryTemplate) return;
  if (topPadding_ < 0) topPadding_ = grid->padding.top;
  Window window = InView();
  if (window == shown_ && !changed_) return;
  changed_ = false;
  SizeContent(window.columns);
  Build(window);
  shown_ = window;
}

WorldList::Window WorldList::InView() {
  auto* content = grid->gameObject().GetComponent<platform::RectTransform>();
  const int total = static_cast<int>(worlds_.size());
  Window window;
  window.columns = std::max(1, grid->ColumnCount(content->rect().width, std::max(total, 1)));
  const float pitch = grid->cellSize.y + grid->spacing.y;
  if (pitch <= 0) return window;
  const float scrolled = std::max(0.f, content->anchoredPosition.y - float(topPadding_));
  const int firstRow = static_cast<int>(std::floor(scrolled / pitch));
  const int lastRow = static_cast<int>(std::floor((scrolled + viewport->rect().height) / pitch));
  window.first = std::min(total, firstRow * window.columns);
  window.count = std::min(total - window.first, (lastRow - firstRow + 1) * window.columns);
  return window;
}

void WorldList::SizeContent(int columns) {
  auto* content = grid->gameObject().GetComponent<platform::RectTransform>();
  const int rows = (static_cast<int>(worlds_.size()) + columns - 1) / columns;
  const float cells = rows > 0 ? rows * grid->cellSize.y + (rows - 1) * grid->spacing.y : 0;
  content->sizeDelta.y = float(topPadding_ + grid->padding.bottom) + cells;
}

void WorldList::Build(const Window& window) {
  const int rowsAbove = window.first / window.columns;
  grid->padding.top = topPadding_ + static_cast<int>(std::lround(rowsAbove * (grid->cellSize.y + grid->spacing.y)));
  std::unordered_map<std::string, platform::Ref<platform::GameObject>> kept;
  platform::Transform& content = grid->transform();
  for (int i = 0; i < window.count; ++i) {
    const std::string& world = worlds_[window.first + i];
    platform::GameObject* entry = nullptr;
    if (auto it = built_.find(world); it != built_.end() && it->second) {
      entry = it->second.get();
      built_.erase(it);
    } else if (PlannerSlot* slot = entryTemplate(content, world)) {
      entry = slot->transform().parent() ? &slot->transform().parent()->gameObject() : &slot->gameObject();
      if (onEntryMade) onEntryMade(*slot);
    }
    if (!entry) continue;
    entry->transform().SetSiblingIndex(i);
    kept.emplace(world, platform::Ref<platform::GameObject>(entry));
  }
  for (auto& [world, entry] : built_)
    if (entry) Drop(*entry);
  built_ = std::move(kept);
}

void WorldList::Drop(platform::GameObject& entry) {
  entry.SetActive(false);
  platform::Destroy(&entry);
}

}  // namespace shell
