#include "common/statistics/tukey_kramer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/statistics/mean_interval.h"
#include "common/statistics/testdata/reference_figures.h"
#include "common/statistics/two_samples.h"

namespace korvo {
namespace {

using testbench::ComputedFigures;
using testbench::GroupsOf;


class TukeyKramerReference : public testing::TestWithParam<std::string> {};

// Every pair's figures to 1e-9 of their values, but no closer than 1e-10 absolutely: the
// reference's far significances are 1 less its distribution function, good to about 1e-11
// (it shows the 6-3 pair of the sprays as 0); ours differ from them by about 9e-12.
TEST_P(TukeyKramerReference, EveryPair) {
  const std::vector<PairComparison> pairs = TukeyKramer(GroupsOf(testbench::ReferenceColumns(GetParam())), 0.95);
  ComputedFigures computed;
  for (const PairComparison& pair : pairs) {
    const std::string name = "tukey " + std::to_string(pair.second + 1) + "-" + std::to_string(pair.first + 1);
    computed.insert({{name + " difference", pair.difference},
                     {name + " ci low", pair.interval.low},
                     {name + " ci high", pair.interval.high},
                     {name + " p adjusted", pair.adjustedSignificance}});
  }
  testbench::ExpectReferenceFigures(
      GetParam(), computed, 1e-9, [](const std::string& name) { return name.starts_with("tukey"); }, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(Cases, TukeyKramerReference, testing::Values("one_way_plantgrowth", "one_way_insectsprays"));

// For two groups the studentized range of 2 means is √2 |T|: Tukey–Kramer is then the
// pooled t test, its interval and its two-sided significance.
TEST(TukeyKramer, TwoGroupsAreThePooledTTest) {
  const std::vector<ColumnSummary> groups = GroupsOf({{19.1, 22.4, 20.8, 25.6, 18.3}, {30.2, 12.5, 41.8, 8.9, 27.3, 35}});
  const std::vector<PairComparison> pairs = TukeyKramer(groups, 0.9);
  const TwoSampleTests t = TestTwoSamples(groups[1], groups[0], 0.9);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_NEAR(pairs[0].difference.Value(), t.difference.Value(), 1e-13);
  EXPECT_NEAR(pairs[0].adjustedSignificance.Value(), t.pooled.twoSidedSignificance.Value(), 1e-9);
  EXPECT_NEAR(pairs[0].interval.low.Value(), t.pooled.interval.low.Value(), 1e-8);
  EXPECT_NEAR(pairs[0].interval.high.Value(), t.pooled.interval.high.Value(), 1e-8);
}

TEST(TukeyKramer, EveryPairInOrderOnce) {
  std::vector<std::vector<real>> columns;
  for (int group = 0; group < 6; ++group) columns.push_back({real(group), group + 1.5, group + 2.0});
  const std::vector<PairComparison> pairs = TukeyKramer(GroupsOf(columns), 0.95);
  ASSERT_EQ(pairs.size(), 15u);
  std::size_t at = 0;
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j, ++at) {
      EXPECT_EQ(pairs[at].first, i);
      EXPECT_EQ(pairs[at].second, j);
      EXPECT_NEAR(pairs[at].difference.Value(), j - i, 1e-15);
    }
  }
}

TEST(TukeyKramer, LayoutsWithoutAValue) {
  EXPECT_TRUE(TukeyKramer(GroupsOf({{1, 2, 3}}), 0.95).empty());
  // Constant groups: the differences stand, their intervals and significances do not.
  const std::vector<PairComparison> constant = TukeyKramer(GroupsOf({{1, 1}, {2, 2, 2}, {4, 4}}), 0.95);
  ASSERT_EQ(constant.size(), 3u);
  EXPECT_EQ(constant[1].difference.Value(), 3);
  EXPECT_EQ(constant[1].adjustedSignificance.Reason(), NoValue::kZeroVariance);
  EXPECT_EQ(constant[1].interval.low.Reason(), NoValue::kZeroVariance);
  // One item a group: no degrees of freedom within.
  const std::vector<PairComparison> single = TukeyKramer(GroupsOf({{1}, {2}}), 0.95);
  EXPECT_EQ(single[0].adjustedSignificance.Reason(), NoValue::kTooFewItems);
}

}  // namespace
}  // namespace korvo
