// Whole-name edit distance, case folding, and the nearest-names ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tools/edit_distance.h"
#include "tools/search_handler.h"
#include "tools/search_ranking.h"

namespace tools {
namespace {

// The texts are UTF-8, while the expected distance counts characters.
struct DistanceCase {
  const char* s;
  const char* t;
  int distance;
};

class ComputeTest : public ::testing::TestWithParam<DistanceCase> {};

// Both argument orders run for each case, so an insertion in one direction is checked as a
// deletion in the other.
TEST_P(ComputeTest, CountsEditsByCharacterWithoutCase) {
  const DistanceCase& c = GetParam();
  EXPECT_EQ(SearchHandler::Compute(c.s, c.t), c.distance) << c.s << " / " << c.t;
  EXPECT_EQ(SearchHandler::Compute(c.t, c.s), c.distance) << "the distance is symmetric";
}

// For kitten and sitting the three edits are k to s, e to i and an added g; flaw becomes lawn by
// dropping f and adding n. "Soil Block" has ten characters with its space, so a single letter it
// holds costs nine insertions and one it lacks costs ten. ブロック and block share nothing: four
// replacements and one insertion give five.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeTest,
    ::testing::Values(DistanceCase{"", "", 0}, DistanceCase{"", "abc", 3}, DistanceCase{"abc", "", 3},
                      DistanceCase{"kitten", "sitting", 3}, DistanceCase{"flaw", "lawn", 2},
                      // One letter: the name's length less one when the name holds it, in any case.
                      DistanceCase{"o", "Soil Block", 9}, DistanceCase{"B", "Soil Block", 9},
                      DistanceCase{"z", "Soil Block", 10},
                      DistanceCase{"SOIL BLOCK", "Soil Block", 0}, DistanceCase{"sOiL bLoCk", "soil block", 0},
                      // Characters, not bytes: each of these is three bytes long in UTF-8.
                      DistanceCase{"草ブロック", "草ブロッタ", 1}, DistanceCase{"草", "草ブロック", 4},
                      DistanceCase{"ブロック", "block", 5}, DistanceCase{"ÉTOILE", "étoile", 0},
                      DistanceCase{"Żółw", "żółw", 0}, DistanceCase{"ЁЛКА", "ёлка", 0}));

// The unchanged pairs matter as much as the changed ones. × is U+00D7, in the middle of the
// accented capitals, and a plain shift by 0x20 would turn it into ÷. In the range from Ā the
// capitals have even code points, but around Ł and Ž they have odd ones, so one parity rule cannot
// serve both. Ÿ and İ have their small letters outside their own block.
TEST(LowerCase, FoldsTheCapitalsOfTheScriptsNamesUse) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'A', U'a'}, {U'Z', U'z'}, {U'a', U'a'}, {U'1', U'1'}, {U'É', U'é'}, {U'Þ', U'þ'},
      {U'×', U'×'}, {U'ß', U'ß'}, {U'Ā', U'ā'}, {U'ā', U'ā'}, {U'Ł', U'ł'}, {U'ł', U'ł'},
      {U'Ŋ', U'ŋ'}, {U'Ž', U'ž'}, {U'Ÿ', U'ÿ'}, {U'İ', U'i'}, {U'ı', U'ı'}, {U'Σ', U'σ'},
      {U'Ϋ', U'ϋ'}, {U'Я', U'я'}, {U'Ѐ', U'ѐ'}, {U'Џ', U'џ'}, {U'草', U'草'},
  };
  for (auto [capital, small] : cases) EXPECT_EQ(LowerCase(capital), small) << std::uint32_t(capital);
}

// A result below the limit is the exact distance; otherwise the limit itself comes back. The two
// texts have 5 and 20 characters, so their distance is at least 15 and a limit of 3 gives 3. One
// EditDistance serves the whole test, so nothing left over from an earlier call may change a later
// result.
TEST(EditDistance, StopsAtTheLimitOnceTheDistanceCannotBeSmaller) {
  EditDistance distance;
  const std::u32string s = U"stone", t = U"wallpaper background";
  const int full = distance.Between(s, t);
  EXPECT_EQ(distance.Between(s, t, full + 1), full);
  EXPECT_EQ(distance.Between(s, t, full), full);
  EXPECT_EQ(distance.Between(s, t, 3), 3);
  EXPECT_EQ(distance.Between(U"", t, 4), 4);
}

// A list that is only the beginning of the other does not match, whichever side it stands on, so
// comparing just the shared length would not be enough.
TEST(CheckMatch, ListsMatchWithTheSameStringsInTheSameOrder) {
  const std::vector<std::string> ab = {"a", "b"}, ba = {"b", "a"}, a = {"a"}, none;
  EXPECT_TRUE(SearchHandler::CheckMatch(ab, ab));
  EXPECT_TRUE(SearchHandler::CheckMatch(none, none));
  EXPECT_FALSE(SearchHandler::CheckMatch(ab, ba));
  EXPECT_FALSE(SearchHandler::CheckMatch(ab, a));
  EXPECT_FALSE(SearchHandler::CheckMatch(a, ab));
  EXPECT_FALSE(SearchHandler::CheckMatch(none, a));
}

// Rank gives indices into the list last passed to SetNames, so names has to be that same list.
std::vector<std::string> Ranked(SearchRanking& ranking, const std::vector<std::string>& names, const char* query) {
  std::vector<std::string> out;
  for (std::size_t i : ranking.Rank(query)) out.push_back(names[i]);
  return out;
}

// Store needs one replacement. Soil Block shares two letters in order with the query, which leaves
// 8 of its 10 characters; Stone Background holds the whole query and still pays for its other 11.
// The distances stand in ranked order, beside the indices that Rank returned.
TEST(SearchRanking, ByWholeNameDistanceSoAPrefixRanksBelowANearerShortName) {
  const std::vector<std::string> names = {"Stone Background", "Store", "Soil Block"};
  SearchRanking ranking;
  ranking.SetNames(names);
  EXPECT_EQ(Ranked(ranking, names, "stone"), (std::vector<std::string>{"Store", "Soil Block", "Stone Background"}));
  EXPECT_EQ(ranking.distances(), (std::vector<int>{1, 8, 11}));
}

// No name holds an x, so each one is 4 away and the given order remains. For "door" both Doors are
// at 0, Rope at 3 through its shared o, and Wire and Lamp tie at 4.
TEST(SearchRanking, EqualDistancesKeepTheOrderGivenAndATwiceGivenNameRanksTwice) {
  const std::vector<std::string> names = {"Door", "Wire", "Lamp", "Door", "Rope"};
  SearchRanking ranking;
  ranking.SetNames(names);
  EXPECT_EQ(Ranked(ranking, names, "xxxx"), names);
  EXPECT_EQ(ranking.Rank("door"), (std::vector<std::size_t>{0, 3, 4, 1, 2}));
}

// The ranking skips the rest of a name that cannot beat the kept ones: it
// must give what scoring every name in full and sorting stably gives.
TEST(SearchRanking, KeepsTheFirstTenOfAStableSortOfTheFullScores) {
  // A fixed seed gives the same names on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string letters = "abcdeéfg ";
  std::vector<std::string> names(400);
  for (std::string& name : names) {
    const int length = 1 + int(random() % 14);
    for (int i = 0; i < length; ++i) {
      const std::size_t k = random() % 9;
      name += k == 5 ? std::string("é") : std::string(1, letters[k]);
    }
  }
  SearchRanking ranking;
  ranking.SetNames(names);
  // The reference scores each name without a limit and sorts indices stably, so equal scores keep
  // the lower index first. With 400 names of at most 14 characters ties are certain, and a name
  // dropped too early or a tie broken the other way shows up as a different index.
  for (const char* query : {"a", "abc", "gfedcba", "bead fade", "ééé", "zzzzzzzzzzzz"}) {
    std::vector<int> scores;
    for (const std::string& name : names) scores.push_back(SearchHandler::Compute(query, name));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] < scores[b]; });
    order.resize(SearchRanking::kMostResults);
    EXPECT_EQ(ranking.Rank(query), order) << query;
  }
}

// SetNames replaces the former list, so after an empty one nothing of the earlier names may be
// ranked.
TEST(SearchRanking, GivesEveryNameWhenThereAreFewerThanTen) {
  const std::vector<std::string> names = {"Chair", "Door"};
  SearchRanking ranking;
  ranking.SetNames(names);
  EXPECT_EQ(ranking.Rank("d").size(), 2u);
  ranking.SetNames({});
  EXPECT_TRUE(ranking.Rank("d").empty());
}

}  // namespace
}  // namespace tools
