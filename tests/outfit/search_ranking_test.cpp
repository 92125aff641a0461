// Wearables search ranking: edit distance over UTF-16 code units, the
// whole-name similarity, ties in walk order, small catalogues.
#include <gtest/gtest.h>

#include "outfit/search_ranking.h"

namespace {

using namespace outfit;

// An empty string on either side gives 0 and not the other's length, so 0 alone does not mean that
// two strings are equal. Swapped letters count as two edits: "ab" to "ba" is 2. "flaw" becomes
// "lawn" by dropping the f and adding an n.
TEST(Compute, EditDistanceTable) {
  struct Case {
    const char16_t* source;
    const char16_t* target;
    int distance;
  };
  // One buffer serves all the cases, so what a longer pair leaves in it must not change the result
  // of a shorter one.
  std::vector<int> rows;
  for (const Case& c : {Case{u"kitten", u"sitting", 3}, Case{u"hat", u"hat", 0}, Case{u"", u"hat", 0},
                        Case{u"hat", u"", 0}, Case{u"flaw", u"lawn", 2}, Case{u"ab", u"ba", 2},
                        Case{u"a", u"abc", 2}, Case{u"red cap", u"red hat", 2}})
    EXPECT_EQ(Compute(c.source, c.target, rows), c.distance) << std::u16string_view(c.source).size();
}

TEST(Compute, CountsUtf16CodeUnits) {
  // A character outside the basic plane is two code units: two insertions.
  EXPECT_EQ(LowerUtf16("a\U0001F600").size(), 3u);
  std::vector<int> rows;
  EXPECT_EQ(Compute(LowerUtf16("a\U0001F600"), LowerUtf16("a"), rows), 2);
}

TEST(CalculateSimilarity, WholeNamesNotParts) {
  std::vector<int> rows;
  // Empty names need their own answer: Compute gives them a distance of 0, which would otherwise
  // read as a perfect match.
  EXPECT_EQ(CalculateSimilarity(u"", u"red cap", rows), 0);
  EXPECT_EQ(CalculateSimilarity(u"red cap", u"", rows), 0);
  EXPECT_EQ(CalculateSimilarity(u"red cap", u"red cap", rows), 1);
  EXPECT_DOUBLE_EQ(CalculateSimilarity(u"red cap", u"red hat", rows), 1 - 2.0 / 7);
  // The long name has 33 characters and 30 of them must be added to "cap", so the score is 1 -
  // 30/33, about 0.09.
  EXPECT_LT(CalculateSimilarity(u"cap", u"legendary wizard cap of the north", rows), 0.1)
      << "a short part of a long name scores low";
}

TEST(LowerUtf16, LetterCaseBeyondAscii) {
  // UTF-8 goes in and UTF-16 comes out; accented Latin, Greek and Cyrillic letters are lowered as
  // well.
  EXPECT_EQ(LowerUtf16("RED Cap"), u"red cap");
  EXPECT_EQ(LowerUtf16("\u00c9T\u00c9 \u0152UF \u0394\u0416"), u"\u00e9t\u00e9 \u0153uf \u03b4\u0436");
}

TEST(CheckMatch, SameLengthAndSameStringsEverywhere) {
  EXPECT_TRUE(CheckMatch({"a", "b"}, {"a", "b"}));
  EXPECT_FALSE(CheckMatch({"a", "b"}, {"b", "a"}));
  EXPECT_FALSE(CheckMatch({"a"}, {"a", "b"}));
  EXPECT_TRUE(CheckMatch({}, {}));
}

class SearchRankingTest : public ::testing::Test {
 protected:
  // Only the name is filled in, which is enough for the ranking. The tests fill the list before
  // they build a SearchRanking over it.
  void Add(std::vector<WearablesData>& to, const char* name) {
    to.push_back({});
    to.back().name = name;
  }
  std::vector<std::string> Names(const std::vector<const WearablesData*>& ranked) {
    std::vector<std::string> out;
    for (const WearablesData* wd : ranked) out.push_back(wd->name);
    return out;
  }
  WearablesList list;
};

TEST_F(SearchRankingTest, ACaseOnlyDifferenceScoresOneAndRanksFirst) {
  Add(list.hat, "Red Cap");
  Add(list.hat, "Red Hat");
  Add(list.shirt, "RED CAP SHIRT");
  SearchRanking ranking(list);
  // The scores are 1, then 1 - 2/7 or about 0.71, then 1 - 6/13 or about 0.54. Rank puts the best
  // first, while the search box shows the best last.
  EXPECT_EQ(Names(ranking.Rank("rEd cAp", 10)), (std::vector<std::string>{"Red Cap", "Red Hat", "RED CAP SHIRT"}));
}

TEST_F(SearchRankingTest, EqualScoresKeepTheWalkOrderAndSameNamesBothShow) {
  Add(list.mount, "Aaa");    // last list, walked last
  Add(list.hat, "Aab");
  Add(list.weapons, "Aac");
  Add(list.shirt, "Aab");
  SearchRanking ranking(list);
  // Each name is one letter away from "aax" and scores 1 - 1/3, so only the walk order decides:
  // hat, shirt, weapons and then mount, whatever the order of the Add calls.
  EXPECT_EQ(Names(ranking.Rank("aax", 10)), (std::vector<std::string>{"Aab", "Aab", "Aac", "Aaa"}));
}

TEST_F(SearchRankingTest, TenAtMostAndAllOfASmallerCatalogue) {
  static const char* kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
  for (const char* name : kNames) Add(list.hat, name);
  SearchRanking ranking(list);
  // Every name but "C" scores 0 and still fills a place: there is no lowest score, only the limit.
  EXPECT_EQ(ranking.Rank("c", 10).size(), 10u);
  EXPECT_EQ(ranking.Rank("c", 10).front()->name, "C");
  EXPECT_EQ(ranking.Rank("c", 20).size(), 12u);
}

}  // namespace
