#pragma once
// Edit distance (Levenshtein: insertions, deletions and substitutions each
// cost 1) between whole names, for the searches over the catalogues.
//
// Texts are compared by characters, that is by Unicode code points decoded
// from the UTF-8 the app keeps its names in: neither by bytes nor by 16-bit
// units, so a name such as "草ブロック" is five characters long and one
// wrong character costs 1 wherever it lies. Case is folded first (see
// FoldCase), so "SOIL BLOCK" and "Soil Block" are the same text.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The lower-case form of a code point: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic capitals; every other code point stays as it is, so
// the folding never depends on the machine's locale.
char32_t LowerCase(char32_t c);

// `text` decoded from UTF-8 and lower-cased into `out` (its memory reused).
void FoldCase(std::string_view text, std::u32string& out);

// Two-row edit distance. The rows are kept between calls, so scoring a
// whole catalogue every frame allocates nothing once they have grown.
class EditDistance {
 public:
  // The distance between s and t. With a limit, the work stops as soon as
  // the distance is known to be at least `limit`, and `limit` is returned.
  int Between(std::u32string_view s, std::u32string_view t, int limit = INT_MAX);

  // The same for UTF-8 texts, case folded.
  int Between(std::string_view s, std::string_view t);

 private:
  std::vector<int> previous_, next_;
  std::u32string s_, t_;
};

}  // namespace tools
