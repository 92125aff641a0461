/*
 * Turns the children of a placement root into a list of materials, and that list into text.
 * CountItems has to fill the list first; SortStats only reorders it, and the text functions keep
 * the order they are given. StatsText is put together from StatsLines and TotalLine, so the three
 * agree in wording.
 */
#include "tools/stats.h"

#include <algorithm>

#include "platform/base/text_fold.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace tools {
namespace {

// The reference returned points into the vector and holds only until the next entry is added, so
// CountItems uses it at once. A known name keeps its first icon.
Stats& EntryFor(std::vector<Stats>& stats, std::string_view name, const platform::SpritePtr& icon) {
  auto entry = std::find_if(stats.begin(), stats.end(), [name](const Stats& s) { return s.name == name; });
  if (entry != stats.end()) {
    entry->AddAmount(1);
    return *entry;
  }
  stats.push_back(Stats{std::string(name), 1, icon, {}});
  return stats.back();
}

}  // namespace

// Adds to what the list already holds; it is not cleared here.
void CountItems(const platform::Transform& root, std::vector<Stats>& stats) {
  for (int i = 0; i < root.childCount(); ++i) {
    const platform::Transform& child = *root.GetChild(i);
    const platform::GameObject& item = child.gameObject();
    if (item.destroyPending()) continue;
    const auto* renderer = item.GetComponent<platform::SpriteRenderer>();
    Stats& entry = EntryFor(stats, item.name(), renderer ? renderer->sprite : nullptr);
    entry.cells.push_back(child.localPosition().xy());
  }
}

void SortStats(std::vector<Stats>& stats, StatsOrder order) {
  if (order == StatsOrder::ByCount) {
    std::stable_sort(stats.begin(), stats.end(), [](const Stats& a, const Stats& b) { return a.amount > b.amount; });
    return;
  }
  std::vector<std::pair<std::u32string, Stats>> keyed;
  for (Stats& entry : stats) {
    keyed.emplace_back();
    // The key is made before the entry is moved, as the move may leave its name empty.
    platform::FoldText(entry.name, keyed.back().first);
    keyed.back().second = std::move(entry);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) stats[i] = std::move(keyed[i].second);
}

int TotalAmount(const std::vector<Stats>& stats) {
  int total = 0;
  for (const Stats& entry : stats) total += entry.amount;
  return total;
}

void StatsLines(const std::vector<Stats>& stats, std::vector<std::string>& lines) {
  for (const Stats& entry : stats) lines.push_back(" \u2022 " + entry.name + " x " + std::to_string(entry.amount));
}

std::string TotalLine(const std::vector<Stats>& stats) { return "Total: " + std::to_string(TotalAmount(stats)); }

std::string StatsText(const std::vector<Stats>& stats) {
  if (stats.empty()) return {};
  std::vector<std::string> lines;
  StatsLines(stats, lines);
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text + TotalLine(stats);
}

}  // namespace tools
