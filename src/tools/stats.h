#pragma once
// The world's materials list: every placed item below the placement root,
// one entry per name (custom blocks too, as "Custom 3"), with the picture
// of its first placing, how many there are and the cells that hold them;
// sorted by count or by name, with a total; and the text the statistics
// panel copies, the list as shown. The pictures some items carry over them
// ("Sun Glow", "Lantern Glow") are parts of their items, not materials.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/sprite.h"

namespace platform {
class Transform;
}

namespace tools {

struct Stats {
  std::string name;
  int amount = 1;
  platform::SpritePtr icon;
  std::vector<platform::Vector2> cells;  // in order of placing

  void AddAmount(int value) { amount += value; }
};

enum class StatsOrder { ByCount, ByName };

inline constexpr std::string_view kEmptyStatsText = "Place some items down first before using this.";

// Counts the placed items, the root's own children, in order of first
// appearance; objects on their way out are not counted.
void CountItems(const platform::Transform& root, std::vector<Stats>& stats);
// Most first (equal counts in order of first appearance), or by name with
// case and accents folded as the searches fold them.
void SortStats(std::vector<Stats>& stats, StatsOrder order);
int TotalAmount(const std::vector<Stats>& stats);
// One line " • name x amount" per entry, into `lines`.
void StatsLines(const std::vector<Stats>& stats, std::vector<std::string>& lines);
// "Total: N" (N items placed).
std::string TotalLine(const std::vector<Stats>& stats);
// The lines and the total, joined by line feeds; empty without entries.
std::string StatsText(const std::vector<Stats>& stats);

}  // namespace tools
