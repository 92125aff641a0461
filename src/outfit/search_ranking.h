#pragma once
// Ranks the wearables by how close their whole name is to a query: one
// minus the edit distance over the longer length, letters compared as
// UTF-16 code units after lower-casing. Records with equal scores keep the
// catalogue's walk order (hat first, mount last).
//
// The names are lower-cased once up front and the distance reuses its two
// rows, so ranking a catalogue every frame allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outfit/wearables_list.h"

namespace outfit {

// Lower-case as UTF-16: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic letters; other code units stay as they are.
std::u16string LowerUtf16(std::string_view utf8);

// Levenshtein distance; 0 when either is empty.
int Compute(std::u16string_view source, std::u16string_view target, std::vector<int>& rows);
// 0 for an empty string, 1 for equal ones, else 1 - d / longer length.
double CalculateSimilarity(std::u16string_view query, std::u16string_view name, std::vector<int>& rows);
// Same length, same strings at every position.
bool CheckMatch(const std::vector<std::string>& a, const std::vector<std::string>& b);

class SearchRanking {
 public:
  explicit SearchRanking(const WearablesList& list);

  // The best `count` records for the query (fewer for a smaller
  // catalogue), best first.
  const std::vector<const WearablesData*>& Rank(std::string_view query, std::size_t count);
  std::size_t size() const { return records_.size(); }

 private:
  std::vector<std::pair<const WearablesData*, std::u16string>> records_;  // in walk order
  std::vector<std::pair<double, std::size_t>> scores_;
  std::vector<const WearablesData*> best_;
  std::vector<int> rows_;
};

}  // namespace outfit
