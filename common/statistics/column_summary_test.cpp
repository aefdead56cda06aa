/*
 * Checks the sums kept for a column against small cases worked by hand, raw sums and exact
 * reference sums. Helpers fold items in order, numbered from 1, into a summary whose count is set
 * beforehand, either as plain reals or as parsed decimals with their digits. That choice decides
 * the path under test: plain reals go through the compensated sums, while decimals matching the
 * first item's sign and decimals are summed in whole units. The tests then read means, variances,
 * shown digits and comparisons between columns from the finished summaries, with tolerances set by
 * what a real can hold.
 */
#include "common/statistics/column_summary.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "common/testing/exact_sums.h"

namespace korvo {
namespace {

using testbench::ExactSquaredDeviations;

// The count is set here because AddItem never raises it, and the means divide by it. These items
// carry no digits, so the unit stays 0 and each one after the first goes into the compensated
// sums.
ColumnSummary Column(const std::vector<real>& items) {
  ColumnSummary column{.count = static_cast<std::int16_t>(items.size())};
  for (std::size_t item = 0; item < items.size(); ++item) AddItem(column, static_cast<int>(item) + 1, items[item]);
  return column;
}

// Σx² − (Σx)²/n over the raw sums, in reals.
real RawSquaredDeviations(const std::vector<real>& items) {
  real sum = 0;
  real squares = 0;
  for (real x : items) {
    sum += x;
    squares += x * x;
  }
  // Fit only for items of ordinary size. For 100000001, 100000002 and 100000003 both terms are
  // near 3e16, where doubles lie 4 apart, yet the true result is 2.
  return squares - sum * sum / static_cast<real>(items.size());
}

// From the first item the distances are 0, 1 and 5, with sum 6 and squares 26. The mean is 1 + 6 /
// 3 = 3 and the squared deviations are 26 - 36 / 3 = 14, which halved give 7.
TEST(ColumnSummary, TheRawSumsStayRawAndTheMeanAndVarianceFollowThem) {
  const ColumnSummary column = Column({1, 2, 6});
  EXPECT_EQ(column.sum, 9);
  EXPECT_EQ(column.sumOfSquares, 41);
  EXPECT_EQ(MeanOf(column), 3);
  EXPECT_EQ(VarianceOf(column), 7);  // (41 - 9^2 / 3) / (3 - 1)
}

TEST(ColumnSummary, OnOrdinaryItemsTheVarianceIsTheOneOfTheRawSumsToTheirLastDigits) {
  // The fixed seed makes each run draw the same items, so the run number printed on a failure is
  // enough to find the case again.
  std::mt19937_64 random(20);
  for (int run = 0; run < 3000; ++run) {
    const real centre = std::uniform_real_distribution<real>(-1000, 1000)(random);
    const real spread = std::uniform_real_distribution<real>(0.1, 100)(random);
    std::vector<real> items(static_cast<std::size_t>(std::uniform_int_distribution<int>(2, 60)(random)));
    for (real& x : items) x = std::round((centre + spread * std::normal_distribution<real>()(random)) * 100) / 100;
    const real raw = RawSquaredDeviations(items);
    const ColumnSummary column = Column(items);
    // The bound scales with Σx², not with the result, because the raw formula used for comparison
    // loses its digits to Σx².
    EXPECT_NEAR(static_cast<real>(SquaredDeviationsOf(column)), raw, 1e-11 * column.sumOfSquares) << run;
    EXPECT_NEAR(MeanOf(column), column.sum / column.count, 1e-13 * std::fabs(centre) + 1e-13) << run;
  }
}

struct IllConditioned {
  const char* what;
  std::vector<real> items;
};

TEST(ColumnSummary, ItemsLargeForTheirSpreadKeepTheDigitsOfTheExactSums) {
  std::vector<real> packets;
  // Seven steps from 100000 to 100000.06, repeated over 1000 items: a long sum in which errors
  // could build up.
  for (int i = 0; i < 1000; ++i) packets.push_back(100000 + (i % 7) * 0.01);
  const std::vector<IllConditioned> cases = {
      {"items of 1e8", {100000001, 100000002, 100000003}},
      {"items of 1e8 with decimals", {100000000.01, 100000000.02, 100000000.04, 100000000.03}},
      {"items of 1e12", {1e12 + 0.25, 1e12 + 0.5, 1e12 + 0.125, 1e12}},
      {"items of 1e12 to 0.01", {1e12 + 0.01, 1e12 + 0.02, 1e12 + 0.03}},
      {"a first item far from the rest", {-5e11, 1e12 + 0.01, 1e12 + 0.02}},
      {"packets of 100 kg to 0.01 g", packets},
  };
  for (const IllConditioned& c : cases) {
    // The reference is formed from the same reals the column was given, so the rounding of a
    // literal such as 1e12 + 0.01 does not count as an error. What is measured is the summation
    // alone, to a relative 1e-12.
    const double exact = ExactSquaredDeviations(c.items);
    const ColumnSummary column = Column(c.items);
    EXPECT_NEAR(static_cast<double>(SquaredDeviationsOf(column)), exact, 1e-12 * exact) << c.what;
  }
}

TEST(ColumnSummary, EqualItemsHaveNoSpreadWhatTheirSize) {
  for (real x : {7.0, 12.1, 1e12 + 0.01, -3e-30}) {
    const ColumnSummary column = Column({x, x, x});
    EXPECT_TRUE(column.allItemsEqual) << x;
    // Exactly 0, not merely near it: the flag makes SquaredDeviationsOf return 0 before it
    // subtracts anything. The mean is exact too, being the first item plus a sum of zero
    // distances.
    EXPECT_EQ(VarianceOf(column), 0) << x;
    EXPECT_EQ(MeanOf(column), x) << x;
  }
  // The step of 1e-9 is far above the spacing of reals near 7, about 9e-16, so it survives as a
  // distance and clears the flag.
  EXPECT_FALSE(Column({7, 7, 7.000000001}).allItemsEqual);
}

// Pairs without digits, so whether two differences are equal is judged by how far the reals may
// lie from their decimals.
ColumnSummary Differences(const std::vector<std::array<real, 2>>& pairs) {
  ColumnSummary column{.count = static_cast<std::int16_t>(pairs.size())};
  for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
    AddDifference(column, static_cast<int>(pair) + 1, pairs[pair][0], pairs[pair][1]);
  }
  return column;
}

TEST(ColumnSummary, DifferencesOfDecimalsAreEqualWhenTheDecimalsDifferAlike) {
  struct Case {
    const char* what;
    std::vector<std::array<real, 2>> pairs;
    bool equal;
  };
  // For the pairs 1.3, 1.1 and 2.3, 2.1 the half units in the last place add up to about 7e-16.
  // That covers a gap of 2.2e-16, but not the 1e-11 of the last case. The allowance grows with the
  // items: near 1e8 it is some 4.5e-8, still far below a hundredth.
  const std::vector<Case> cases = {
      // 1.3 − 1.1 and 2.3 − 2.1 are 2.2e-16 apart in reals.
      {"decimals 0.2 apart", {{1.3, 1.1}, {2.3, 2.1}, {100.7, 100.5}}, true},
      {"large decimals 0.01 apart", {{1e8 + 0.03, 1e8 + 0.02}, {2e8 + 0.05, 2e8 + 0.04}}, true},
      {"one pair a hundredth off", {{1.3, 1.1}, {2.31, 2.1}}, false},
      {"the smallest step a decimal of 12 digits can take", {{1.3, 1.1}, {2.30000000001, 2.1}}, false},
  };
  for (const Case& c : cases) {
    const ColumnSummary column = Differences(c.pairs);
    EXPECT_EQ(column.allItemsEqual, c.equal) << c.what;
    if (c.equal) {
      // The distances between such differences need not be 0 in reals, so this holds only through
      // the flag, which AddDifference sets again after AddItem may have cleared it.
      EXPECT_EQ(SquaredDeviationsOf(column), 0) << c.what;
    }
  }
}

TEST(ColumnSummary, MeansAreComparedWithoutTheDigitsTheirRoundingWouldLose) {
  // Both columns have the reference 0. The first items are subtracted from each other before the
  // mean distances are added: 0.04 - 0.01 + 0.01 - 0.005 = 0.035, apart from the rounding of the
  // items as read.
  const ColumnSummary first = Column({1e12 + 0.01, 1e12 + 0.02});
  const ColumnSummary second = Column({1e12 + 0.04, 1e12 + 0.06});
  // The exact means of the items as held: 1e12 + 0.015 and 1e12 + 0.05, each within 1.2e-4.
  EXPECT_NEAR(static_cast<double>(MeanLess(second, first)), 0.035, 2.5e-4);
  EXPECT_NEAR(static_cast<double>(MeanLess(first, 1e12)), 0.015, 1.3e-4);
}

TEST(ColumnSummary, TheSquaresOfColumnsAddUpToTheTotal) {
  // The first two columns hold the same items in opposite order, so both have the mean 0.2. The
  // third lies 1e8 away and makes the between-columns sum about 1.5e16, while the sum within the
  // columns is only about 0.04.
  const std::vector<std::vector<real>> items = {{0.1, 0.2, 0.3}, {0.3, 0.2, 0.1}, {1e8 + 0.01, 1e8 + 0.03}};
  const std::array<ColumnSummary, 3> columns{Column(items[0]), Column(items[1]), Column(items[2])};
  const testbench::ExactSquares exact = testbench::ExactSquaresOf(items);
  EXPECT_NEAR(static_cast<double>(BetweenColumnsSquaresOf(columns)), exact.between, 1e-12 * exact.between);
  EXPECT_NEAR(static_cast<double>(PooledSquaredDeviationsOf(columns)), exact.within, 1e-12 * exact.within);
  // Equal means: nothing between the columns.
  EXPECT_NEAR(static_cast<double>(BetweenColumnsSquaresOf(std::span(columns).first(2))), 0, 1e-30);
}

// Each text must parse, as the result is dereferenced unchecked. The reference is the same for the
// whole column, but only the first item's distance from it is kept.
ColumnSummary DecimalColumn(const std::vector<std::string_view>& items, const DecimalReal& reference) {
  ColumnSummary column{.count = static_cast<std::int16_t>(items.size())};
  for (std::size_t item = 0; item < items.size(); ++item) {
    AddItem(column, static_cast<int>(item) + 1, *ParseDecimalReal(items[item]), reference);
  }
  return column;
}

// Near 1e12 reals are 1.2e-4 apart: from the reals the spread of 0.1 below is off in its
// fourth digit, from the digits it is exact, whether the items share the first item's
// decimals (whole units) or not (the compensated sums), and whatever their sign.
TEST(ColumnSummary, DecimalItemsGiveTheSumsOfTheirDigits) {
  struct Case {
    const char* what;
    std::vector<std::string_view> items;
    double mean;
    double squaredDeviations;
  };
  // In the case starting at -0.35 the distances are +14 and +10 hundredths: the mean is -0.35 +
  // 0.24 / 3 = -0.27, and the squares are 296 - 576 / 3 = 104 units of 0.0001. Taking the
  // magnitudes without turning their sign would give -0.43. With both signs, the items of 0.1
  // leave the whole units and go through the compensated sums.
  const std::vector<Case> cases = {
      {"one decimal each", {"1000000000000.4", "1000000000000.3", "1000000000000.5"}, 1e12 + 0.4, 0.02},
      {"other decimals", {"1000000000000.4", "1000000000000.30", "1000000000000.5E0", "1.0000000000003E12"},
       1e12 + 0.375, 0.0275},
      {"negative items", {"-1000000000000.4", "-1000000000000.3", "-1000000000000.5"}, -1e12 - 0.4, 0.02},
      {"negative items about a mean away from the first", {"-0.35", "-0.21", "-0.25"}, -0.27, 0.0104},
      {"both signs", {"-0.1", "0.1", "-0.1", "0.1"}, 0, 0.04},
      {"beyond 19 digits", {"1000000000000.4", "1000000000000.30000000000000000001", "1000000000000.5"},
       1e12 + 0.4, 0.02},
  };
  for (const Case& c : cases) {
    const ColumnSummary column = DecimalColumn(c.items, DecimalReal{0, DecimalDigits{}});
    EXPECT_EQ(MeanOf(column), c.mean) << c.what;
    // The item of more than 19 digits is read as the real nearest it: 4.9e-5 off.
    const double reach = c.items[1].size() > 30 ? 1e-4 : 1e-15;
    EXPECT_NEAR(static_cast<double>(SquaredDeviationsOf(column)), c.squaredDeviations, reach) << c.what;
    EXPECT_FALSE(column.allItemsEqual) << c.what;
  }
  // The same decimals held as reals miss 0.02 even when summed exactly, so the accuracy above
  // comes from the digits and not from better summation.
  const std::vector<real> reals = {1000000000000.4, 1000000000000.3, 1000000000000.5};
  EXPECT_GT(std::fabs(ExactSquaredDeviations(reals) - 0.02), 1e-6);
  // Three spellings of one number must count as equal, whatever decimals or exponent they were
  // written with.
  EXPECT_TRUE(DecimalColumn({"12.10", "12.1", "1.21E1"}, DecimalReal{0, DecimalDigits{}}).allItemsEqual);
}

// A second sample takes the first sample's first item as its reference: far from its own
// items, that reference must not leave its size's last bits in the mean (5, 7, 9 gave 10).
TEST(ColumnSummary, TheMeanIsTheColumnsOwnWhateverItsReference) {
  // The distances from 5 are 2 and 4, so the mean is 5 + 6 / 3 = 7 without the reference taking
  // part.
  for (const char* reference : {"1E20", "-1E20", "123456789012345678", "7", "0"}) {
    const ColumnSummary column = DecimalColumn({"5", "7", "9"}, *ParseDecimalReal(reference));
    EXPECT_EQ(MeanOf(column), 7) << reference;
    EXPECT_EQ(FormatFixed(ShownMeanOf(column, 5), 0, 5), "7.00000") << reference;
  }
  const ColumnSummary reals = DecimalColumn({"5", "7", "9"}, DecimalReal{1e20});
  EXPECT_EQ(MeanOf(reals), 7);
}

TEST(ColumnSummary, TheShownMeanHasTheDigitsOfTheDecimalMean) {
  struct Case {
    const char* what;
    std::vector<std::string_view> items;
    const char* shown;  // at 5 decimals
  };
  // Both ways of rounding are covered. In whole units, -0.00003 and -0.00002 total -5 over 2
  // items, and the half goes away from zero to -3. Five items totalling 12 give 2.4, which goes
  // down to 2. For 1000000000000.1 and 1000000000000.10001 the mean distance is 500000 millionths
  // of the last decimal shown, exactly the half that rounds up.
  const std::vector<Case> cases = {
      {"every distance in whole units", {"1000000000000.3", "1000000000000.2", "1000000000000.4"},
       "1000000000000.30000"},
      {"a mean at a half, away from zero", {"1000000000000.00003", "1000000000000.00002"}, "1000000000000.00003"},
      {"a half in whole units", {"-0.00003", "-0.00002"}, "-0.00003"},
      {"the half of items of other decimals", {"1000000000000.00001", "1000000000000"}, "1000000000000.00001"},
      {"a negative half", {"-1000000000000.00001", "-1000000000000.00000"}, "-1000000000000.00001"},
      {"a mean below a half", {"0.00003", "0.00002", "0.00002", "0.00003", "0.00002"}, "0.00002"},
      {"a recurring mean", {"1000000000000.1", "1000000000000.2", "1000000000000.2"}, "1000000000000.16667"},
      {"other decimals than the first item's", {"1000000000000.3", "1000000000000.25", "1000000000000.35"},
       "1000000000000.30000"},
      {"a half through distances of other decimals", {"1000000000000.1", "1000000000000.10001"},
       "1000000000000.10001"},
  };
  for (const Case& c : cases) {
    const ColumnSummary column = DecimalColumn(c.items, *ParseDecimalReal(c.items[0]));
    EXPECT_EQ(FormatFixed(ShownMeanOf(column, 5), 0, 5), c.shown) << c.what;
    // Asking for shown digits must leave the real mean as it is, since ShownMeanOf carries both.
    EXPECT_EQ(ShownMeanOf(column, 5).value, MeanOf(column)) << c.what;
  }
  // The items as read, without their digits: the real mean's format.
  const ColumnSummary reals = Column({1000000000000.4, 1000000000000.3});
  EXPECT_EQ(FormatFixed(ShownMeanOf(reals, 5), 0, 5), FormatFixed(MeanOf(reals), 0, 5));
}

TEST(ColumnSummary, ColumnsSharingTheirFirstItemAsReferenceCompareTheirMeansByTheDigits) {
  const DecimalReal reference = *ParseDecimalReal("1000000000000.4");
  const ColumnSummary first = DecimalColumn({"1000000000000.4", "1000000000000.3", "1000000000000.5"}, reference);
  const ColumnSummary second = DecimalColumn({"1000000000000.3", "1000000000000.2", "1000000000000.4"}, reference);
  // The second column's first item is held as -0.1 from the shared reference, and the distances
  // within each column cancel. The bound is finer than the spacing of doubles near 0.1, about
  // 1.4e-17, so only the double nearest -0.1 passes.
  EXPECT_NEAR(static_cast<double>(MeanLess(second, first)), -0.1, 1e-17);
  const std::array<ColumnSummary, 2> columns{first, second};
  EXPECT_NEAR(static_cast<double>(BetweenColumnsSquaresOf(columns)), 0.015, 1e-17);  // 3 * 2 * 0.05^2
}

TEST(ColumnSummary, DifferencesOfDecimalsAreExactlyEqualOrNotByTheirDigits) {
  auto pairs = [](std::vector<std::array<std::string_view, 2>> items) {
    ColumnSummary column{.count = static_cast<std::int16_t>(items.size())};
    for (std::size_t pair = 0; pair < items.size(); ++pair) {
      AddDifference(column, static_cast<int>(pair) + 1, *ParseDecimalReal(items[pair][0]),
                    *ParseDecimalReal(items[pair][1]));
    }
    return column;
  };
  // The differences are formed from the digits, so 0.2 equals 0.2 although one pair is near 1e12
  // and the other near 2.
  EXPECT_TRUE(pairs({{"1000000000000.3", "1000000000000.1"}, {"2.3", "2.1"}}).allItemsEqual);
  // 1e-11 apart: within the reach of the reals of 1e12, not of their digits.
  const ColumnSummary apart = pairs({{"1000000000000.3", "1000000000000.1"}, {"2.30000000001", "2.1"}});
  EXPECT_FALSE(apart.allItemsEqual);
  // The mean is the first difference plus half the distance to the second, 0.2 + 1e-11 / 2, so the
  // small step has to be kept in the sums as well as in the flag.
  EXPECT_NEAR(static_cast<double>(MeanLess(apart, 0)), 0.2 + 0.5e-11, 1e-17);
}

TEST(CompensatedSum, KeepsWhatRoundingDropsFromEachAddition) {
  // Where long double has 64 bits of precision, 1 + 1e-20 rounds back to 1, and each small term
  // survives only in the compensation. Adding -1 brings the plain sum to 0 and leaves the 1000
  // terms, 1e-17, to be read through ValueOf.
  CompensatedSum total;
  Add(total, 1);
  for (int i = 0; i < 1000; ++i) Add(total, 1e-20L);
  Add(total, -1);
  EXPECT_NEAR(static_cast<double>(ValueOf(total)), 1e-17, 1e-30);
}

}  // namespace
}  // namespace korvo
