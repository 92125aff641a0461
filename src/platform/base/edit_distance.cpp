/*
 * Fills the distance table one row per character of t, cell j comparing the part of t read so far
 * with the first j characters of s.
 */
#include "platform/base/edit_distance.h"

#include <algorithm>

namespace platform {

int EditDistance::Between(std::u32string_view s, std::u32string_view t, int limit) {
  if (s.empty()) return std::min(int(t.size()), limit);
  if (t.empty()) return std::min(int(s.size()), limit);
  previous_.resize(s.size() + 1);
  next_.resize(s.size() + 1);
  int* above = previous_.data();
  int* row = next_.data();
  for (std::size_t j = 0; j <= s.size(); ++j) above[j] = int(j);
  for (std::size_t i = 1; i <= t.size(); ++i) {
    row[0] = int(i);
    int rowLeast = row[0];
    const char32_t c = t[i - 1];
    for (std::size_t j = 1; j <= s.size(); ++j) {
      // With s "ab" and t "b", the last cell takes above[1] = 1 plus 0 for the match, so the
      // distance is 1.
      const int substitution = above[j - 1] + (s[j - 1] == c ? 0 : 1);
      const int shorter = std::min(row[j - 1], above[j]) + 1;
      row[j] = std::min(substitution, shorter);
      rowLeast = std::min(rowLeast, row[j]);
    }
    // No later row holds a smaller cell than this row's least one.
    if (rowLeast >= limit) return limit;
    std::swap(above, row);
  }
  // The swap after the last row left the finished one in above, not row.
  return std::min(above[s.size()], limit);
}

}  // namespace platform
