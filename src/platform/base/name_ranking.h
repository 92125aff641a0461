#pragma once
// The ranking every name search of the app shares (the planner's items, the
// outfit designer's wearables), over names given in catalogue order.
//
// Names that hold every typed word come first: those in which each word
// starts a word of the name ("lant" in "Oil Lantern") before those in which
// a word is found only inside one ("lant" in "Cactus Plant"), and among
// them the names with fewer letters beyond the typed ones first, so "hat"
// gives Top Hat before Purple Top Hat. Every other name follows by edit
// distance to the whole query over the longer of the two lengths, so a
// typing slip ("soil blok", "wizrd") still finds its name and a short query
// does not favour the shortest names. Equal ranks keep catalogue order, and
// a name given twice is ranked twice.
//
// Case and accents are folded first (text_fold.h). Ranking runs every frame
// while a search field holds text, so the names are folded once, nothing is
// allocated once the buffers have grown, and a name that cannot reach the
// ones already kept is scored only until that is certain.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/edit_distance.h"

namespace platform {

class NameRanking {
 public:
  static constexpr std::size_t kMostResults = 10;

  void SetNames(const std::vector<std::string>& names);
  std::size_t size() const { return folded_.size(); }

  // Indexes of the best names (at most `most`), best first.
  const std::vector<std::size_t>& Rank(std::string_view query, std::size_t most = kMostResults);

 private:
  // How well a name answers the query; smaller is better.
  struct Score {
    enum Kind { WordStarts, InsideWords, Distance } kind;
    // The extra letters of a name that holds the words; for the others the
    // edit distance over the longer length, kept as a fraction so that
    // equal ones compare equal.
    int over;
    int under;
    bool Before(const Score& other) const;
  };

  void TakeQuery(std::string_view query);
  bool HoldsTheWords(std::u32string_view name, Score& score) const;
  bool ScoreByDistance(std::u32string_view name, bool full, Score& score);
  void Keep(std::size_t index, const Score& score, std::size_t most);

  std::vector<std::u32string> folded_;
  std::u32string query_;
  std::vector<std::u32string_view> words_;
  std::u32string joined_;  // the words, one blank between them
  int wordLetters_ = 0;
  EditDistance distance_;
  std::vector<std::size_t> kept_;
  std::vector<Score> scores_;
};

}  // namespace platform
