// The folding of case and accents, the edit distance and the name ranking
// that the planner's and the outfit designer's searches share.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/base/edit_distance.h"
#include "platform/base/name_ranking.h"
#include "platform/base/text_fold.h"

namespace platform {
namespace {

// Letters with a plain base letter fold to it, while those without one, such as Þ, Æ, Œ and Ŋ,
// only go to lower case. The signs × and ÷ sit among the accented letters in Unicode and must come
// through unchanged, as must ß and й.
TEST(FoldLetter, TakesCaseAndAccentsOffTheLettersNamesUse) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'A', U'a'}, {U'Z', U'z'}, {U'a', U'a'}, {U'1', U'1'}, {U'@', U'@'}, {U'[', U'['},
      {U'À', U'a'}, {U'é', U'e'}, {U'É', U'e'}, {U'Ç', U'c'}, {U'Ñ', U'n'}, {U'Ø', U'o'},
      {U'ÿ', U'y'}, {U'Ÿ', U'y'}, {U'Þ', U'þ'}, {U'Æ', U'æ'}, {U'ß', U'ß'}, {U'×', U'×'},
      {U'÷', U'÷'}, {U'Ā', U'a'}, {U'Č', U'c'}, {U'Đ', U'd'}, {U'Ğ', U'g'}, {U'Ħ', U'h'},
      {U'İ', U'i'}, {U'ı', U'i'}, {U'Ĳ', U'ĳ'}, {U'Ł', U'l'}, {U'ł', U'l'}, {U'Ŋ', U'ŋ'},
      {U'Œ', U'œ'}, {U'Ř', U'r'}, {U'Ş', U's'}, {U'Ŧ', U't'}, {U'Ů', U'u'}, {U'Ŵ', U'w'},
      {U'Ž', U'z'}, {U'ſ', U's'}, {U'Σ', U'σ'}, {U'ς', U'σ'}, {U'Ά', U'α'}, {U'ώ', U'ω'},
      {U'Ϋ', U'υ'}, {U'ΐ', U'ι'}, {U'Я', U'я'}, {U'Ё', U'е'}, {U'ё', U'е'}, {U'Џ', U'џ'},
      {U'й', U'й'}, {U'草', U'草'}, {char32_t(0x1F600), char32_t(0x1F600)},
  };
  for (auto [letter, folded] : cases) EXPECT_EQ(FoldLetter(letter), folded) << std::uint32_t(letter);
}

TEST(FoldText, KeepsOneCharacterForEachAndReadsBrokenBytesAsReplacements) {
  // The buffer starts out filled, so the check below also proves that FoldText replaces what is
  // there instead of appending to it.
  std::u32string out = U"left over";
  FoldText("ÉTOILE İstanbul", out);
  EXPECT_EQ(out, U"etoile istanbul");
  FoldText("a\xff", out);
  EXPECT_EQ(out, (std::u32string{U'a', 0xFFFD}));
}

struct DistanceCase {
  std::u32string_view s;
  std::u32string_view t;
  int distance;
};

TEST(EditDistance, CountsEditsByCharacter) {
  const DistanceCase cases[] = {
      {U"", U"", 0},          {U"", U"abc", 3},        {U"abc", U"", 3},        {U"kitten", U"sitting", 3},
      {U"flaw", U"lawn", 2},  {U"ab", U"ba", 2},       {U"soil blok", U"soil block", 1},
      {U"草ブロック", U"草ブロッタ", 1}, {U"草", U"草ブロック", 4},
      {U"a\U0001F600", U"a", 1},  // one character, however it is encoded
  };
  // One object serves all the cases, whose lengths go up and down, so anything it keeps from one
  // call must not show in the next.
  EditDistance distance;
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(distance.Between(c.s, c.t), c.distance);
    EXPECT_EQ(distance.Between(c.t, c.s), c.distance) << "the distance is symmetric";
  }
}

// The limit caps the result: a distance at or above it comes back as the limit itself, so a caller
// cannot tell "exactly the limit" from "more". An empty text obeys the cap too: 20 added letters
// are reported as 4.
TEST(EditDistance, StopsAtTheLimitOnceTheDistanceCannotBeSmaller) {
  EditDistance distance;
  const std::u32string s = U"stone", t = U"wallpaper background";
  const int full = distance.Between(s, t);
  EXPECT_EQ(distance.Between(s, t, full + 1), full);
  EXPECT_EQ(distance.Between(s, t, full), full);
  EXPECT_EQ(distance.Between(s, t, 3), 3);
  EXPECT_EQ(distance.Between(U"", t, 4), 4);
}

std::vector<std::string> Ranked(const std::vector<std::string>& names, const char* query,
                                std::size_t most = NameRanking::kMostResults) {
  NameRanking ranking;
  ranking.SetNames(names);
  std::vector<std::string> out;
  for (std::size_t i : ranking.Rank(query, most)) out.push_back(names[i]);
  return out;
}

using Names = std::vector<std::string>;

struct RankingCase {
  const char* what;
  Names names;  // in catalogue order
  const char* query;
  Names expected;
};

// The "wizrd" case shows why the distance is divided by the longer length. Both names are five
// edits away, so the plain distance would tie and leave Halo first; 5 / 10 for "wizard hat"
// against 5 / 5 for "halo" puts Wizard Hat ahead.
TEST(NameRanking, FollowsItsRules) {
  const RankingCase cases[] = {
      {"a word's start before a match inside a word, whatever the catalogue order",
       {"Cactus Plant", "Oil Lantern"}, "lant", {"Oil Lantern", "Cactus Plant"}},
      {"names holding the words before nearer names by distance",
       {"Lane", "Lint", "Oil Lantern"}, "lant", {"Oil Lantern", "Lane", "Lint"}},
      {"fewer extra letters first", {"Purple Top Hat", "Top Hat", "Party Hat"}, "hat",
       {"Top Hat", "Party Hat", "Purple Top Hat"}},
      {"every word must be held, in any order", {"Red Cap", "Blue Cap", "Cap Red"}, "cap red",
       {"Red Cap", "Cap Red", "Blue Cap"}},
      {"one word only inside a word puts the name among the inside matches",
       {"Red Hat", "Redhat Chat", "Hat Red"}, "red hat", {"Red Hat", "Hat Red", "Redhat Chat"}},
      {"a mark starts a word as a blank does", {"Mushroom", "Red T-Shirt"}, "shirt",
       {"Red T-Shirt", "Mushroom"}},
      {"case and accents do not matter", {"Étoile Block", "Stone Block"}, "ETOILE", {"Étoile Block", "Stone Block"}},
      {"İ folds as i in both the names and the query", {"İce Block", "Ice Block"}, "İCE", {"İce Block", "Ice Block"}},
      {"blanks around and between words do not count", {"Soil Block", "Sand Block"}, "  soil   block ",
       {"Soil Block", "Sand Block"}},
      {"the rest by distance over the longer length, so a slip finds its name", {"Halo", "Wizard Hat"}, "wizrd",
       {"Wizard Hat", "Halo"}},
      {"a whole query near a long name beats a short one far from it", {"Pot", "Soil Block"}, "soil blok",
       {"Soil Block", "Pot"}},
      {"equal ranks keep catalogue order, and a name given twice ranks twice",
       {"Door", "Wire", "Lamp", "Door", "Rope"}, "xxxx", {"Door", "Wire", "Lamp", "Door", "Rope"}},
      {"equal matches keep catalogue order", {"Red Flag", "Red Cape", "Red Cap"}, "red",
       {"Red Cap", "Red Flag", "Red Cape"}},
      {"a query of blanks holds no words: catalogue order", {"B", "A"}, "   ", {"B", "A"}},
  };
  for (const RankingCase& c : cases) EXPECT_EQ(Ranked(c.names, c.query), c.expected) << c.what;
}

TEST(NameRanking, GivesAtMostTheAskedNumberAndEveryNameOfASmallerList) {
  EXPECT_EQ(Ranked({"Chair", "Door"}, "d").size(), 2u);
  EXPECT_TRUE(Ranked({}, "d").empty());
  EXPECT_TRUE(Ranked({"Chair"}, "d", 0).empty());
  Names letters;
  for (char c = 'a'; c <= 'l'; ++c) letters.push_back(std::string(1, c));
  EXPECT_EQ(Ranked(letters, "c", 10).size(), 10u);
  EXPECT_EQ(Ranked(letters, "c", 10).front(), "c");
}

// The full score of a name as the rules state them, for comparing the
// ranking's shortcuts with plain scoring and a stable sort.
struct FullScore {
  // Lower comes first: 0 when every query word starts a word of the name, 1 when all are held but
  // at least one only inside a word, 2 when a word is missing or the query has none.
  int kind;
  // Lower comes first within one kind: the characters beyond the query's letters for kinds 0 and
  // 1, the share of edits for kind 2. The scales differ, so kind must be compared before value.
  double value;
};

// Both texts must be folded already, and a blank is the one separator known here. For "red hat"
// and "redhat chat", "hat" is found at 3 and 8, each time after a letter, so the kind is 1 and the
// value 11 - 6 = 5.
FullScore ScoreInFull(const std::u32string& query, const std::u32string& name) {
  std::vector<std::u32string> words;
  std::u32string joined, word;
  // The added blank ends the last word, so it is stored by the same branch as the others; in a run
  // of blanks the word is empty and nothing is added.
  for (char32_t c : query + U" ") {
    if (c != U' ') {
      word += c;
    } else if (!word.empty()) {
      joined += (joined.empty() ? U"" : U" ") + word;
      words.push_back(std::exchange(word, {}));
    }
  }
  bool holds = !words.empty(), starts = true;
  int letters = 0;
  for (const std::u32string& w : words) {
    letters += int(w.size());
    bool found = false, atStart = false;
    // The search resumes one past each hit, so a word start that follows an inside match is still
    // found.
    for (std::size_t at = name.find(w); at != std::u32string::npos; at = name.find(w, at + 1)) {
      found = true;
      atStart = atStart || at == 0 || name[at - 1] == U' ';
    }
    holds = holds && found;
    starts = starts && atStart;
  }
  // The size becomes an int before the subtraction because the result can be negative: the words
  // "ab ab" against the name "ab" give 2 - 4 = -2.
  if (holds) return {starts ? 0 : 1, double(int(name.size()) - letters)};
  EditDistance distance;
  // The 1 keeps the divisor above zero when both texts are empty.
  return {2, double(distance.Between(joined, name)) / std::max<std::size_t>({1, joined.size(), name.size()})};
}

TEST(NameRanking, KeepsTheFirstTenOfAStableSortOfTheFullScores) {
  // The fixed seed gives the same names in every run. Nine letters and short lengths make many
  // equal scores, where catalogue order has to decide.
  std::mt19937 random(7);
  const std::u32string letters = U"abcdeéfg ";
  Names names(400);
  std::vector<std::u32string> folded(names.size());
  for (std::size_t n = 0; n < names.size(); ++n) {
    const int length = 1 + int(random() % 14);
    for (int i = 0; i < length; ++i) {
      // Index 5 is é, which takes two bytes in UTF-8 and so cannot be cast to one char. Folding it
      // to e by hand keeps FoldText out of the expected order.
      const std::size_t k = random() % letters.size();
      names[n] += k == 5 ? std::string("é") : std::string(1, char(letters[k]));
      folded[n] += k == 5 ? U'e' : letters[k];
    }
  }
  NameRanking ranking;
  ranking.SetNames(names);
  for (const char32_t* query : {U"a", U"abc", U"gfedcba", U"bead fade", U"eee", U"zzzzzzzzzzzz", U"ab ce", U"e"}) {
    std::vector<FullScore> scores;
    for (const std::u32string& name : folded) scores.push_back(ScoreInFull(query, name));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      // Unequal shares here have divisors up to 14 and differ by at least 1 / 182, so the 1e-12
      // merges only values that rounding sets apart, and the stable sort leaves those in catalogue
      // order.
      return scores[a].kind != scores[b].kind ? scores[a].kind < scores[b].kind : scores[a].value < scores[b].value - 1e-12;
    });
    order.resize(NameRanking::kMostResults);
    std::string utf8;
    for (const char32_t* c = query; *c; ++c) utf8 += char(*c);
    EXPECT_EQ(ranking.Rank(utf8), order) << utf8;
  }
}

}  // namespace
}  // namespace platform
