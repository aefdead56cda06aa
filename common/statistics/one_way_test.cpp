#include "common/statistics/one_way.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/statistics/brown_forsythe.h"
#include "common/statistics/testdata/reference_figures.h"

namespace korvo {
namespace {

using testbench::ComputedFigures;
using testbench::GroupsOf;

// As anova takes them, with the table formed from the groups.
OneWayResults FurtherResultsOf(const std::vector<ColumnSummary>& groups) {
  return OneWayFurtherResults(groups, OneWayTableOf(groups), 0.95);
}

// The one-way case family but for the pairs, which go by the studentized range.
class OneWayReference : public testing::TestWithParam<std::string> {};

TEST_P(OneWayReference, EveryFigureButThePairs) {
  const std::vector<std::vector<real>> columns = testbench::ReferenceColumns(GetParam());
  const OneWayResults results = FurtherResultsOf(GroupsOf(columns));
  const FTest spreads = BrownForsytheTest(testbench::SpansOf(columns));
  ComputedFigures computed{{"F", results.analysis.f},
                           {"p", results.analysis.significance},
                           {"eta squared", results.etaSquared},
                           {"omega squared", results.omegaSquared},
                           {"welch F", results.welch.f},
                           {"welch df1", results.welch.numeratorDf},
                           {"welch df2", results.welch.denominatorDf},
                           {"welch p", results.welch.significance},
                           {"brown-forsythe F", spreads.f},
                           {"brown-forsythe df1", spreads.numeratorDf},
                           {"brown-forsythe df2", spreads.denominatorDf},
                           {"brown-forsythe p", spreads.significance}};
  for (std::size_t group = 0; group < results.groups.size(); ++group) {
    testbench::AddMeanInterval(computed, "group " + std::to_string(group + 1), results.groups[group]);
  }
  testbench::ExpectReferenceFigures(GetParam(), computed, 1e-9,
                                    [](const std::string& name) { return !name.starts_with("tukey"); });
}

INSTANTIATE_TEST_SUITE_P(Cases, OneWayReference, testing::Values("one_way_plantgrowth", "one_way_insectsprays"));

// Three groups of sizes 2, 3 and 4 about means 1, 2 and 4 with within sums of squares 2, 2
// and 10: SSB = 2·(1 − 8/3)² + 3·(2 − 8/3)² + 4·(4 − 8/3)² = 14, SSW = 14, MSW = 14/6.
TEST(OneWay, EtaAndOmegaSquaredOfASmallLayout) {
  const std::vector<ColumnSummary> groups = GroupsOf({{0, 2}, {1, 2, 3}, {2, 3, 5, 6}});
  const OneWayResults results = FurtherResultsOf(groups);
  EXPECT_NEAR(results.etaSquared.Value(), 0.5, 1e-15);
  EXPECT_NEAR(results.omegaSquared.Value(), (14 - 2 * 14.0 / 6) / (28 + 14.0 / 6), 1e-15);
  EXPECT_NEAR(results.analysis.f.Value(), 7 / (14.0 / 6), 1e-14);
}

TEST(OneWay, LayoutsWithoutAValue) {
  struct Case {
    const char* what;
    std::vector<std::vector<real>> columns;
    NoValue analysis;
    NoValue welch;
  };
  const std::vector<Case> cases = {
      {"one group", {{1, 2, 3}}, NoValue::kOneGroup, NoValue::kOneGroup},
      {"one item a group", {{1}, {2}, {4}}, NoValue::kTooFewItems, NoValue::kTooFewItems},
      {"constant groups", {{1, 1}, {2, 2, 2}}, NoValue::kZeroVariance, NoValue::kZeroVariance},
  };
  for (const Case& c : cases) {
    const OneWayResults results = FurtherResultsOf(GroupsOf(c.columns));
    EXPECT_EQ(results.analysis.f.Reason(), c.analysis) << c.what;
    EXPECT_EQ(results.analysis.significance.Reason(), c.analysis) << c.what;
    EXPECT_EQ(results.etaSquared.Reason(), c.analysis) << c.what;
    EXPECT_EQ(results.welch.f.Reason(), c.welch) << c.what;
    EXPECT_EQ(results.welch.denominatorDf.Reason(), c.welch) << c.what;
    EXPECT_EQ(results.groups.size(), c.columns.size()) << c.what;
  }
}

TEST(OneWay, WelchsAnalysisNeedsASpreadInEveryGroup) {
  // One constant group among spread ones: the classical analysis pools it, Welch's weight
  // n / s² for it is unbounded.
  const OneWayResults results = FurtherResultsOf(GroupsOf({{1, 2, 3}, {5, 5, 5}, {2, 4}}));
  EXPECT_TRUE(results.analysis.f.HasValue());
  EXPECT_EQ(results.welch.f.Reason(), NoValue::kZeroVariance);
}

// Two equal-sized groups: Welch's F is the square of Welch's t, and the classical F with
// equal sizes the square of the pooled t (t = 3 / √(2/3 + 2/3) for these).
TEST(OneWay, TwoGroupsAreTheSquareOfTheirT) {
  const OneWayResults results = FurtherResultsOf(GroupsOf({{1, 2, 3}, {4, 5, 6}}));
  const real t = 3 / std::sqrt(2.0 / 3);
  EXPECT_NEAR(results.welch.f.Value(), t * t, 1e-13);
  EXPECT_NEAR(results.welch.denominatorDf.Value(), 4, 1e-13);
  EXPECT_NEAR(results.analysis.f.Value(), t * t, 1e-13);
}

TEST(BrownForsythe, GroupsEquallySpreadAboutTheirMediansHaveNoTest) {
  // Every absolute deviation from the median is 0 or 1 alike in both groups: F is 0 then;
  // groups of one item each have no degrees of freedom within.
  const std::vector<std::vector<real>> spread = {{1, 2, 3}, {10, 11, 12}};
  EXPECT_EQ(BrownForsytheTest(testbench::SpansOf(spread)).f.Value(), 0);
  const std::vector<std::vector<real>> constant = {{1, 1, 1}, {3, 3}};
  EXPECT_EQ(BrownForsytheTest(testbench::SpansOf(constant)).f.Reason(), NoValue::kZeroVariance);
  const std::vector<std::vector<real>> single = {{1}, {3}};
  EXPECT_EQ(BrownForsytheTest(testbench::SpansOf(single)).significance.Reason(), NoValue::kTooFewItems);
  const std::vector<std::vector<real>> one = {{1, 4, 9}};
  EXPECT_EQ(BrownForsytheTest(testbench::SpansOf(one)).f.Reason(), NoValue::kOneGroup);
}

// The median of an even group is the middle two's mean: deviations of {1, 2, 4, 10} from
// 3 are {2, 1, 1, 7} and of {0, 0, 1, 1} from 0.5 all 0.5.
TEST(BrownForsythe, TakesTheDeviationsFromEachGroupsMedian) {
  const std::vector<std::vector<real>> groups = {{10, 2, 4, 1}, {1, 0, 1, 0}};
  const FTest test = BrownForsytheTest(testbench::SpansOf(groups));
  // Deviation means 2.75 and 0.5, within sum of squares 24.75 + 0, N − k = 6.
  const real between = 4 * (2.75 - 1.625) * (2.75 - 1.625) + 4 * (0.5 - 1.625) * (0.5 - 1.625);
  EXPECT_NEAR(test.f.Value(), between / (24.75 / 6), 1e-14);
  EXPECT_EQ(test.denominatorDf.Value(), 6);
}

}  // namespace
}  // namespace korvo
