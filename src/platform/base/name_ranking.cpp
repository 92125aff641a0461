/*
 * Folds a list of names once, then ranks them against each query in a single pass. A name gets the
 * word test first and the edit distance only when that fails, and Keep places what qualifies in
 * two parallel lists, indexes and scores, in rank order. Once these are full, their last score is
 * the bar a newcomer must beat strictly. The next Rank overwrites the returned list.
 */
#include "platform/base/name_ranking.h"

#include <algorithm>

#include "platform/base/text_fold.h"

namespace platform {
namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000; }

// Letters and digits of any script make words; blanks and ASCII marks
// ("T-Shirt", "Lava (hot)") part them.
bool IsWordCharacter(char32_t c) {
  if (c >= 0x80) return !IsBlank(c);
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

}  // namespace

bool NameRanking::Score::Before(const Score& other) const {
  if (kind != other.kind) return kind < other.kind;
  // Cross-multiplying compares the fractions exactly, given positive denominators: 2/9 ranks
  // before 1/4 because 2 * 4 = 8 is less than 1 * 9 = 9.
  return long(over) * other.under < long(other.over) * under;
}

void NameRanking::SetNames(const std::vector<std::string>& names) {
  folded_.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) FoldText(names[i], folded_[i]);
}

void NameRanking::TakeQuery(std::string_view query) {
  FoldText(query, query_);
  words_.clear();
  joined_.clear();
  wordLetters_ = 0;
  const std::u32string_view text = query_;
  for (std::size_t at = 0; at < text.size();) {
    if (IsBlank(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    // Views into query_, valid only until the next query is folded into it.
    words_.push_back(text.substr(at, end - at));
    wordLetters_ += int(end - at);
    if (!joined_.empty()) joined_.push_back(U' ');
    joined_.append(text.substr(at, end - at));
    at = end;
  }
}

bool NameRanking::HoldsTheWords(std::u32string_view name, Score& score) const {
  if (words_.empty()) return false;
  bool allStartWords = true;
  for (std::u32string_view word : words_) {
    bool found = false, startsAWord = false;
    // The search goes on past a match inside a word: "lant" in "plant lantern" is found at 1, then
    // at 6, where it starts a word.
    for (std::size_t at = name.find(word); at != std::u32string_view::npos; at = name.find(word, at + 1)) {
      found = true;
      if (at == 0 || !IsWordCharacter(name[at - 1])) {
        startsAWord = true;
        break;
      }
    }
    if (!found) return false;
    allStartWords = allStartWords && startsAWord;
  }
  // Blanks in the name count as extra: "top hat" scores 7 - 6 = 1 for itself, "purple top hat" 14
  // - 6 = 8.
  score = {allStartWords ? Score::WordStarts : Score::InsideWords, int(name.size()) - wordLetters_, 1};
  return true;
}

// False when the name cannot take a place among `most` kept ones.
bool NameRanking::ScoreByDistance(std::u32string_view name, bool full, Score& score) {
  const int longer = std::max(1, int(std::max(joined_.size(), name.size())));
  int limit = INT_MAX;
  if (full) {
    // With 3/10 last and a longer length of 8, the limit is (24 + 9) / 10 = 3: 2/8 gets in, 3/8
    // does not.
    const Score& last = scores_.back();
    if (last.kind != Score::Distance) return false;
    // The least distance that would not rank strictly before the last one.
    limit = int((long(last.over) * longer + last.under - 1) / last.under);
  }
  const int d = distance_.Between(joined_, name, limit);
  if (d >= limit) return false;
  score = {Score::Distance, d, longer};
  return true;
}

const std::vector<std::size_t>& NameRanking::Rank(std::string_view query, std::size_t most) {
  TakeQuery(query);
  kept_.clear();
  scores_.clear();
  // Zero would count as full at once, and back() would then read an empty list.
  if (most == 0) return kept_;
  kept_.reserve(most);
  scores_.reserve(most);
  for (std::size_t i = 0; i < folded_.size(); ++i) {
    Score score{};
    const bool full = kept_.size() == most;
    if (HoldsTheWords(folded_[i], score)) {
      if (!full || score.Before(scores_.back())) Keep(i, score, most);
    } else if (!full || scores_.back().kind == Score::Distance) {
      if (ScoreByDistance(folded_[i], full, score)) Keep(i, score, most);
    }
  }
  return kept_;
}

// Inserted after every kept name that ranks the same or better.
void NameRanking::Keep(std::size_t index, const Score& score, std::size_t most) {
  std::size_t at = scores_.size();
  while (at > 0 && score.Before(scores_[at - 1])) --at;
  // When full, the newcomer beats the last score, so its place is still valid after the pop.
  if (kept_.size() == most) {
    kept_.pop_back();
    scores_.pop_back();
  }
  kept_.insert(kept_.begin() + std::ptrdiff_t(at), index);
  scores_.insert(scores_.begin() + std::ptrdiff_t(at), score);
}

}  // namespace platform
