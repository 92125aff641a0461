#pragma once
// The nearest names to a query by whole-name edit distance: every name is
// scored against the whole query (no prefix or substring matching), the
// smallest distances come first, and equal distances keep the order in
// which the names were given. A name given twice is ranked twice.
//
// Ranking runs every frame while a search field holds text, so the names
// are case folded once and the work allocates nothing once its buffers
// have grown. Names that cannot reach the ones already kept are scored
// only until that is certain.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/edit_distance.h"

namespace tools {

class SearchRanking {
 public:
  static constexpr std::size_t kMostResults = 10;

  void SetNames(const std::vector<std::string>& names);
  std::size_t size() const { return folded_.size(); }

  // Indexes of the nearest names (at most `most`), nearest first.
  const std::vector<std::size_t>& Rank(std::string_view query, std::size_t most = kMostResults);
  // The distance of each kept index, in the same order.
  const std::vector<int>& distances() const { return distances_; }

 private:
  void Keep(std::size_t index, int distance, std::size_t most);

  std::vector<std::u32string> folded_;
  std::u32string query_;
  EditDistance distance_;
  std::vector<std::size_t> kept_;
  std::vector<int> distances_;
};

}  // namespace tools
