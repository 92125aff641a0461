/*
 * Checks the arithmetic behind the panels without a scene: reading counts, summing count times
 * unit value, and formatting totals and bonus lines. Plain string fields stand in for a panel's
 * input fields, named and ordered like the rows of the value table they are built from. One
 * unreadable count makes a whole total unknown, which is an empty optional and not zero. Class
 * indexes start at 0 while field names end in 1 to 5, so SetClass(4) fills the fields ending in 5.
 */
#include "calc/totals.h"

#include <gtest/gtest.h>

#include "plain_fields.h"

namespace calc {
namespace {

// An empty count means that the text is not a number.
struct ParseCase {
  std::string text;
  std::optional<std::int64_t> count;
};

class ParseCountTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCountTest, ReadsSignedDecimalIntegersOnly) { EXPECT_EQ(ParseCount(GetParam().text), GetParam().count); }

// The whole text has to be one integer, so trailing or leading letters and a second sign are
// refused. Leading zeros are allowed. Twenty nines are all digits but exceed 64 bits, whose
// largest signed value has nineteen.
INSTANTIATE_TEST_SUITE_P(Texts, ParseCountTest,
                         testing::Values(ParseCase{"0", 0}, ParseCase{"99999", 99999}, ParseCase{"-12", -12},
                                         ParseCase{"007", 7}, ParseCase{"", std::nullopt},
                                         ParseCase{"1a", std::nullopt}, ParseCase{"a1", std::nullopt},
                                         ParseCase{"1.5", std::nullopt}, ParseCase{"--1", std::nullopt},
                                         ParseCase{"-", std::nullopt},
                                         ParseCase{"99999999999999999999", std::nullopt}));

TEST(FishTotalTest, OneClassTwoCarpIsWorthEighty) {
  PlainFields fields{kFishValues};
  fields["carp2"].text = "1";
  EXPECT_EQ(FishTotal(fields), 80.0);
}

TEST(FishTotalTest, OneFishOfEveryClassFiveIsWorth17800) {
  PlainFields fields{kFishValues};
  fields.SetClass(4, "1");
  EXPECT_EQ(FishTotal(fields), 17800.0);
}

TEST(FishTotalTest, FullFieldsAddUpExactly) {
  PlainFields fields{kFishValues};
  fields.SetAll("99999");
  auto total = FishTotal(fields);
  // The optional is dereferenced next, so an unknown total has to end the test here.
  ASSERT_TRUE(total);
  EXPECT_EQ(WholeNumber(*total), "3087469125");  // 99999 x 30875, the sum of the 60 unit values
}

TEST(FishTotalTest, DumbFishPaysItsOwnRow) {
  PlainFields fields{kFishValues};
  const std::string counts[] = {"1", "2", "3", "4", "5"};
  for (int c = 0; c < 5; ++c) fields["dumbFish" + std::to_string(c + 1)].text = counts[c];
  // This row does not share the multiples of the other fish; with counts 1 to 5 it adds up to 815.
  EXPECT_EQ(FishTotal(fields), 5 * 1 + 10 * 2 + 30 * 3 + 50 * 4 + 100 * 5);
}

TEST(FishTotalTest, NegativeCountsSubtract) {
  PlainFields fields{kFishValues};
  fields["crab1"].text = "-2";
  fields["dumbFish1"].text = "3";
  // -2 x 320 + 3 x 5 = -625: a negative count is subtracted and not clamped to zero.
  EXPECT_EQ(FishTotal(fields), -625.0);
}

TEST(FishTotalTest, AnyFieldThatIsNotANumberLeavesTheTotalUnknown) {
  PlainFields fields{kFishValues};
  fields["crab5"].text = "12x";
  EXPECT_EQ(FishTotal(fields), std::nullopt);
}

TEST(MiningTotalTest, ClassOneAndClassFive) {
  PlainFields fields{kMiningValues};
  fields.SetClass(0, "1");
  EXPECT_EQ(MiningTotal(fields), 68);
  // Without this the class one counts would remain and the total would be 2108.
  fields.SetAll("0");
  fields.SetClass(4, "1");
  EXPECT_EQ(MiningTotal(fields), 2040);
}

TEST(MiningTotalTest, FullFieldsAddUpExactly) {
  PlainFields fields{kMiningValues};
  fields.SetAll("99999");
  auto total = MiningTotal(fields);
  ASSERT_TRUE(total);
  EXPECT_EQ(WholeNumber(*total), "319596804");  // 99999 x 3196, the sum of the 25 unit values
}

TEST(MiningTotalTest, AnyFieldThatIsNotANumberLeavesTheTotalUnknown) {
  PlainFields fields{kMiningValues};
  // A leading space is enough to make a count unreadable.
  fields["topaz1"].text = " 1";
  EXPECT_EQ(MiningTotal(fields), std::nullopt);
}

TEST(MiningTotalTest, ProductsBeyondSixtyFourBitsAreRefused) {
  PlainFields fields{kMiningValues};
  // The count is the largest signed 64-bit integer, so it fits by itself; multiplied by diamond5's
  // 900 it no longer does.
  fields["diamond5"].text = "9223372036854775807";
  EXPECT_EQ(MiningTotal(fields), std::nullopt);
}

TEST(ValueTablesTest, RowsFollowTheHostGamesMultiples) {
  // Starts at 1 because row 0 is the dumbFish row, whose 5, 10, 30, 50, 100 do not follow the
  // pattern. A row starting at 20 has to read 20, 80, 140, 200, 600.
  for (std::size_t r = 1; r < kFishValues.size(); ++r) {
    const auto& v = kFishValues[r].values;
    EXPECT_EQ(v, (std::array<std::int64_t, 5>{v[0], v[0] * 4, v[0] * 7, v[0] * 10, v[0] * 30})) << r;
  }
  for (const auto& row : kMiningValues) {
    const auto& v = row.values;
    EXPECT_EQ(v, (std::array<std::int64_t, 5>{v[0], v[0] * 2, v[0] * 4, v[0] * 10, v[0] * 30})) << row.list;
  }
}

struct BonusCase {
  double total;
  std::string plus1, plus3, plus5;
};

class BonusTest : public testing::TestWithParam<BonusCase> {};

TEST_P(BonusTest, RoundsHalvesToEven) {
  EXPECT_EQ(BonusLabel(1, GetParam().total), "+1%: " + GetParam().plus1);
  EXPECT_EQ(BonusLabel(3, GetParam().total), "+3%: " + GetParam().plus3);
  EXPECT_EQ(BonusLabel(5, GetParam().total), "+5%: " + GetParam().plus5);
}

// A total of 50 gives 50.5, 51.5 and 52.5, which become 50, 52 and 52, since a half goes to the
// even neighbour. Rounding halves away from zero would show 51 and 53. Negative totals mirror
// this, and 30 x 1.03 = 30.9 rounds to 31 in the ordinary way.
INSTANTIATE_TEST_SUITE_P(Totals, BonusTest,
                         testing::Values(BonusCase{50, "50", "52", "52"}, BonusCase{150, "152", "154", "158"},
                                         BonusCase{30, "30", "31", "32"}, BonusCase{0, "0", "0", "0"},
                                         BonusCase{-50, "-50", "-52", "-52"},
                                         BonusCase{3087469125, "3118343816", "3180093199", "3241842581"}));

TEST(WholeNumberTest, PlainDigitsWithoutGroupingOrFraction) {
  EXPECT_EQ(WholeNumber(1234567.0), "1234567");
  EXPECT_EQ(WholeNumber(-625.0), "-625");
  // A 64-bit integer goes in as it is, next to the doubles above, and both print without a decimal
  // point.
  EXPECT_EQ(WholeNumber(std::int64_t{-42}), "-42");
  EXPECT_EQ(TotalLabel(WholeNumber(80.0)), "Total: 80");
}

}  // namespace
}  // namespace calc
