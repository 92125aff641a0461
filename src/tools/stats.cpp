/*
 * Tallies the objects below a root by name and turns the tally into text: CountBelow walks the
 * tree and feeds CountName, StatsLines words the entries and JoinLines makes one string of them.
 */
#include "tools/stats.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace tools {

void CountName(std::vector<Stats>& stats, std::string_view name) {
  // A new entry needs no AddAmount, as Stats starts with an amount of 1.
  auto entry = std::find_if(stats.begin(), stats.end(), [name](const Stats& s) { return s.name == name; });
  if (entry != stats.end())
    entry->AddAmount(1);
  else
    stats.push_back(Stats{std::string(name)});
}

void CountBelow(const platform::Transform& root, std::vector<Stats>& stats) {
  for (int i = 0; i < root.childCount(); ++i) {
    const platform::Transform& child = *root.GetChild(i);
    // An object about to be destroyed is passed over together with everything below it.
    if (child.gameObject().destroyPending()) continue;
    CountName(stats, child.gameObject().name());
    CountBelow(child, stats);
  }
}

void StatsLines(const std::vector<Stats>& stats, std::vector<std::string>& lines) {
  for (const Stats& entry : stats) lines.push_back(" \u2022 " + entry.name + " x " + std::to_string(entry.amount));
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace tools
