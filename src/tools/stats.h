#pragma once
// The world statistics: how many objects of each name stand below the
// placement root, in order of first appearance, and the text the
// statistics panel shows and copies. Glow pictures that some items carry
// count under their own names, as every object below the root does.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Transform;
}

namespace tools {

struct Stats {
  std::string name;
  int amount = 1;

  void AddAmount(int value) { amount += value; }
};

inline constexpr std::string_view kEmptyStatsText = "Place some items down first before using this.";

// Adds one to the entry of this name, or appends a new entry.
void CountName(std::vector<Stats>& stats, std::string_view name);
// Counts every object below `root` (the root itself excluded), depth first,
// parents before children.
void CountBelow(const platform::Transform& root, std::vector<Stats>& stats);
// One line " • name x amount" per entry, into `lines`.
void StatsLines(const std::vector<Stats>& stats, std::vector<std::string>& lines);
// The lines joined by line feeds; empty when there are none.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace tools
