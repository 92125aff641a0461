#pragma once
// Edit distance (Levenshtein: insertions, deletions and substitutions each
// cost 1) between texts as characters, that is Unicode code points, never
// bytes or 16-bit units: "草ブロック" is five characters long and one wrong
// character costs 1 wherever it lies.
#include <climits>
#include <string_view>
#include <vector>

namespace platform {

// Two-row edit distance. The rows are kept between calls, so scoring a
// whole catalogue every frame allocates nothing once they have grown.
class EditDistance {
 public:
  // The distance between s and t. With a limit, the work stops as soon as
  // the distance is known to be at least `limit`, and `limit` is returned.
  int Between(std::u32string_view s, std::u32string_view t, int limit = INT_MAX);

 private:
  std::vector<int> previous_, next_;
};

}  // namespace platform
