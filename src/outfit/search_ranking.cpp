/*
 * Scores catalogue names against a typed query and returns the closest ones. The constructor
 * lower-cases the names once; Rank lower-cases the query the same way, scores each record through
 * CalculateSimilarity and Compute, then sorts only as many as were asked for. The score, result
 * and distance buffers are members reused by each Rank call.
 */
#include "outfit/search_ranking.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace outfit {
namespace {

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;                        // Latin-1
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149) {       // Latin Extended-A
    // Capitals are even in most of this block, so 0x100 becomes 0x101, but odd in these two
    // ranges, so 0x141 becomes 0x142.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == (oddPairs ? 1u : 0u)) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                        // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                                      // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(char16_t(c));
    return;
  }
  // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
  // 0xD83D and lower ten bits 0xDE00.
  c -= 0x10000;
  out.push_back(char16_t(0xD800 + (c >> 10)));
  out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
}

}  // namespace

std::u16string LowerUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) AppendUtf16(out, Lower(platform::Utf8::Next(utf8, at)));
  return out;
}

// Keeps two rows of the edit table: above[j] is the cost of turning the source units handled so
// far into the first j target units. "cat" to "cart" gives 1, a single insertion.
int Compute(std::u16string_view source, std::u16string_view target, std::vector<int>& rows) {
  if (source.empty() || target.empty()) return 0;
  const std::size_t width = target.size() + 1;
  rows.resize(2 * width);
  int* above = rows.data();
  int* row = rows.data() + width;
  for (std::size_t j = 0; j < width; ++j) above[j] = int(j);
  for (std::size_t i = 1; i <= source.size(); ++i) {
    row[0] = int(i);
    for (std::size_t j = 1; j < width; ++j) {
      const int change = above[j - 1] + (source[i - 1] == target[j - 1] ? 0 : 1);
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, change});
    }
    // The finished row becomes the one above, which is why the result is read from above after the
    // last pass.
    std::swap(above, row);
  }
  return above[width - 1];
}

double CalculateSimilarity(std::u16string_view query, std::u16string_view name, std::vector<int>& rows) {
  // Compute gives 0 for an empty side, which the formula below would turn into a perfect score, so
  // empty strings are answered first.
  if (query.empty() || name.empty()) return 0;
  if (query == name) return 1;
  const double distance = Compute(query, name, rows);
  // "hat" against "cap" has distance 2 over length 3, so it scores about 0.33.
  return 1.0 - distance / double(std::max(query.size(), name.size()));
}

bool CheckMatch(const std::vector<std::string>& a, const std::vector<std::string>& b) { return a == b; }

SearchRanking::SearchRanking(const WearablesList& list) {
  for (int i = 0; i < WearablesList::kListCount; ++i)
    for (const WearablesData& wd : list.List(i)) records_.emplace_back(&wd, LowerUtf16(wd.name));
  scores_.reserve(records_.size());
}

// The returned reference is to best_, which the next call overwrites.
const std::vector<const WearablesData*>& SearchRanking::Rank(std::string_view query, std::size_t count) {
  const std::u16string lowered = LowerUtf16(query);
  scores_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i)
    scores_.emplace_back(CalculateSimilarity(lowered, records_[i].second, rows_), i);
  const std::size_t taken = std::min(count, scores_.size());
  // Higher scores first; equal scores in walk order, as a stable sort would.
  std::partial_sort(scores_.begin(), scores_.begin() + std::ptrdiff_t(taken), scores_.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
  best_.clear();
  for (std::size_t i = 0; i < taken; ++i) best_.push_back(records_[scores_[i].second].first);
  return best_;
}

}  // namespace outfit
