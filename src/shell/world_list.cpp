#include "shell/world_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "shell/planner_slot.h"

namespace shell {
namespace {

using Axis = platform::RectTransform::Axis;
using platform::KeyCode;

bool TextFieldHasTheKeyboard() {
  const platform::EventSystem* events = platform::EventSystem::current();
  return events && dynamic_cast<const platform::InputField*>(events->currentSelected());
}

}  // namespace

void WorldList::Show(std::vector<std::string> worlds) {
  worlds_ = std::move(worlds);
  changed_ = true;
}

void WorldList::Remove(const std::string& world) {
  auto it = std::ranges::find(worlds_, world);
  if (it == worlds_.end()) return;
  worlds_.erase(it);
  // The entry goes at once, while the lines close up at the next Update.
  if (auto entry = built_.find(world); entry != built_.end()) {
    if (entry->second) Drop(*entry->second);
    built_.erase(entry);
  }
  changed_ = true;
}

bool WorldList::sideways() const { return grid->constraint == platform::GridLayoutGroup::Constraint::FixedRowCount; }

float WorldList::pitch() const {
  return sideways() ? grid->cellSize.x + grid->spacing.x : grid->cellSize.y + grid->spacing.y;
}

// A page moves the content as a drag would: the scroll view keeps it in bounds.
void WorldList::HandleKeys() {
  if (!scroll || TextFieldHasTheKeyboard()) return;
  const platform::Input& input = platform::Engine::Current().input;
  const bool across = sideways();
  auto* content = grid->gameObject().GetComponent<platform::RectTransform>();
  float& offset = across ? content->anchoredPosition.x : content->anchoredPosition.y;
  const float towardEnd = across ? -1.f : 1.f;
  const float seen = across ? viewport->rect().width : viewport->rect().height;
  const float page = std::max(1.f, std::floor(seen / pitch())) * pitch();
  if (input.GetKeyDown(KeyCode::PageDown)) offset += towardEnd * page;
  if (input.GetKeyDown(KeyCode::PageUp)) offset -= towardEnd * page;
  // The scroll view's positions: the start is the left and the top (x 0, y 1).
  if (input.GetKeyDown(KeyCode::Home)) scroll->set_normalizedPosition({0, 1});
  if (input.GetKeyDown(KeyCode::End)) scroll->set_normalizedPosition({1, 0});
}

void WorldList::Update() {
  if (!grid || !viewport || !entryTemplate) return;
  if (startPadding_ < 0) {
    startPadding_ = sideways() ? grid->padding.left : grid->padding.top;
    endPadding_ = sideways() ? grid->padding.right : grid->padding.bottom;
  }
  if (scroll) scroll->scrollSensitivity = pitch();
  HandleKeys();
  Window window = InView();
  if (window == shown_ && !changed_) return;
  changed_ = false;
  SizeContent(window);
  Build(window);
  shown_ = window;
}

WorldList::Window WorldList::InView() {
  auto* content = grid->gameObject().GetComponent<platform::RectTransform>();
  const int total = static_cast<int>(worlds_.size());
  const bool across = sideways();
  Window window;
  window.perLine = across ? std::max(1, grid->constraintCount)
                          : std::max(1, grid->ColumnCount(content->rect().width, std::max(total, 1)));
  const int lines = (total + window.perLine - 1) / window.perLine;
  const float step = pitch();
  if (step <= 0) return window;
  const float offset = across ? -content->anchoredPosition.x : content->anchoredPosition.y;
  const float scrolled = std::max(0.f, offset - float(startPadding_));
  const float seen = across ? viewport->rect().width : viewport->rect().height;
  const int ahead = static_cast<int>(std::ceil(seen / step));
  const int firstLine = std::clamp(static_cast<int>(std::floor(scrolled / step)) - ahead, 0, lines);
  const int lastLine = std::min(lines - 1, static_cast<int>(std::floor((scrolled + seen) / step)) + ahead);
  window.first = firstLine * window.perLine;
  window.count = std::clamp((lastLine + 1) * window.perLine, window.first, total) - window.first;
  window.linesBefore = firstLine;
  window.linesAfter = std::max(0, lines - 1 - lastLine);
  return window;
}

void WorldList::SizeContent(const Window& window) {
  auto* content = grid->gameObject().GetComponent<platform::RectTransform>();
  const bool across = sideways();
  const int lines = (static_cast<int>(worlds_.size()) + window.perLine - 1) / window.perLine;
  const float cell = across ? grid->cellSize.x : grid->cellSize.y;
  const float gap = across ? grid->spacing.x : grid->spacing.y;
  // Counts every line, built or not, so the scroll range does not depend on the window. Four lines
  // of 100 with gaps of 10 take 430 plus the original padding; an empty list takes the padding
  // alone.
  const float length = float(startPadding_ + endPadding_) + (lines > 0 ? lines * cell + (lines - 1) * gap : 0);
  content->SetSizeWithCurrentAnchors(across ? Axis::Horizontal : Axis::Vertical, length);
}

void WorldList::Build(const Window& window) {
  const bool across = sideways();
  const int before = startPadding_ + static_cast<int>(std::lround(window.linesBefore * pitch()));
  const int after = endPadding_ + static_cast<int>(std::lround(window.linesAfter * pitch()));
  (across ? grid->padding.left : grid->padding.top) = before;
  (across ? grid->padding.right : grid->padding.bottom) = after;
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
  // Hidden first, so the entry is out of sight whenever its destruction takes effect.
  entry.SetActive(false);
  platform::Destroy(&entry);
}

}  // namespace shell
