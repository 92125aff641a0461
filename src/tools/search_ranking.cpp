#include "tools/search_ranking.h"

#include <climits>

namespace tools {

void SearchRanking::SetNames(const std::vector<std::string>& names) {
  folded_.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) FoldCase(names[i], folded_[i]);
}

const std::vector<std::size_t>& SearchRanking::Rank(std::string_view query, std::size_t most) {
  FoldCase(query, query_);
  kept_.clear();
  distances_.clear();
  if (most == 0) return kept_;
  for (std::size_t i = 0; i < folded_.size(); ++i) {
    // A later name takes a place only with a strictly smaller distance than
    // the last one kept: equal ones stay in the order given.
    const int bound = kept_.size() < most ? INT_MAX : distances_.back();
    const int d = distance_.Between(query_, folded_[i], bound);
    if (d < bound) Keep(i, d, most);
  }
  return kept_;
}

// Inserted after every kept name with the same or a smaller distance.
void SearchRanking::Keep(std::size_t index, int distance, std::size_t most) {
  std::size_t at = distances_.size();
  while (at > 0 && distances_[at - 1] > distance) --at;
  if (kept_.size() == most) {
    kept_.pop_back();
    distances_.pop_back();
  }
  kept_.insert(kept_.begin() + std::ptrdiff_t(at), index);
  distances_.insert(distances_.begin() + std::ptrdiff_t(at), distance);
}

}  // namespace tools
