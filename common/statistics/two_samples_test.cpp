/*
 * Checks the two-sample t tests, effect sizes, variance ratio and Brown–Forsythe test, first
 * against stored reference figures and then on samples without spread. The parameterized test
 * carries a case name through loading, computing and comparison by figure name. The others use
 * literal samples small enough to work by hand, and pin down which figures keep a value and which
 * carry a reason instead. Sample order matters: differences are first minus second, and ratios put
 * the first sample's variance on top.
 */
#include "common/statistics/two_samples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/statistics/brown_forsythe.h"
#include "common/statistics/testdata/reference_figures.h"
#include "common/statistics/variance_ratio.h"

namespace korvo {
namespace {

using testbench::ComputedFigures;

// The two-sample case family: ttest's second test, ftest's ratio and the test of equal
// spreads, from the same two columns.
class TwoSamplesReference : public testing::TestWithParam<std::string> {};

// The keys below have to match the figure names in the reference table exactly, because a
// reference name without a key here fails as not computed. No filter is passed, so the case's
// whole set of reference figures is compared, to a relative 1e-9 with no absolute floor.
TEST_P(TwoSamplesReference, EveryFigure) {
  const std::vector<std::vector<real>> columns = testbench::ReferenceColumns(GetParam());
  // Checked access makes a case with fewer than two columns throw rather than read past the end.
  const ColumnSummary first = SummaryOfItems(columns.at(0));
  const ColumnSummary second = SummaryOfItems(columns.at(1));
  const TwoSampleTests tests = TestTwoSamples(first, second, 0.95);
  const VarianceRatioTest ratio = TestVarianceRatio(first, second, 0.95);
  // This test works from the items themselves, not from the summaries, through spans into the
  // local columns, which stay alive for the call.
  const FTest spreads = BrownForsytheTest(testbench::SpansOf(columns));
  testbench::ExpectReferenceFigures(GetParam(),
                                    ComputedFigures{{"mean 1", tests.first.mean},
                                                    {"mean 2", tests.second.mean},
                                                    {"sd 1", tests.first.standardDeviation},
                                                    {"sd 2", tests.second.standardDeviation},
                                                    {"difference", tests.difference},
                                                    {"pooled t", tests.pooled.t},
                                                    {"pooled df", tests.pooled.degreesOfFreedom},
                                                    {"pooled p two-sided", tests.pooled.twoSidedSignificance},
                                                    {"pooled ci low", tests.pooled.interval.low},
                                                    {"pooled ci high", tests.pooled.interval.high},
                                                    {"welch t", tests.welch.t},
                                                    {"welch df", tests.welch.degreesOfFreedom},
                                                    {"welch p two-sided", tests.welch.twoSidedSignificance},
                                                    {"welch ci low", tests.welch.interval.low},
                                                    {"welch ci high", tests.welch.interval.high},
                                                    {"cohen d", tests.cohenD},
                                                    {"hedges g", tests.hedgesG},
                                                    {"variance ratio 1/2", ratio.ratio},
                                                    {"variance ratio p two-sided", ratio.twoSidedSignificance},
                                                    {"variance ratio ci low", ratio.interval.low},
                                                    {"variance ratio ci high", ratio.interval.high},
                                                    {"brown-forsythe F", spreads.f},
                                                    {"brown-forsythe df1", spreads.numeratorDf},
                                                    {"brown-forsythe df2", spreads.denominatorDf},
                                                    {"brown-forsythe p", spreads.significance}},
                                    1e-9);
}

// Each value names both a column file and the rows of the figures table, so a new case needs data
// in both places before it is listed here.
INSTANTIATE_TEST_SUITE_P(Cases, TwoSamplesReference,
                         testing::Values("two_samples_toothgrowth", "two_samples_unequal"));

TEST(TwoSamples, WelchsTestStandsWhereOneSampleIsConstant) {
  // Sample 1 constant: the separate variances are sample 2's alone, with n2 − 1 degrees of
  // freedom; the pooled test still has its spread from sample 2.
  const TwoSampleTests tests =
      TestTwoSamples(SummaryOfItems(std::vector<real>{5, 5, 5}), SummaryOfItems(std::vector<real>{1, 2, 3, 4}), 0.95);
  // The means are 5 and 2.5. Sample 2 has squared deviations 2.25 + 0.25 + 0.25 + 2.25 = 5.
  EXPECT_DOUBLE_EQ(tests.difference.Value(), 2.5);
  // With a = 0 the Satterthwaite formula reduces to b² / (b² / 3), which leaves exactly n2 − 1 =
  // 3.
  EXPECT_DOUBLE_EQ(tests.welch.degreesOfFreedom.Value(), 3);
  // The variance of sample 2 is 5 / 3, and over its 4 items that gives a squared standard error of
  // 5 / 12, so t is about 3.87.
  EXPECT_DOUBLE_EQ(tests.welch.t.Value(), 2.5 / std::sqrt(5.0 / 3 / 4));
  // Pooling gives (0 + 5) / (3 + 4 − 2) = 1, a positive variance, so both the pooled t and the
  // standardized difference exist.
  EXPECT_TRUE(tests.pooled.t.HasValue());
  EXPECT_TRUE(tests.cohenD.HasValue());
}

// The counts of 2 and 3 are enough for both tests: the pooled one has 3 degrees of freedom and
// Welch's has at least two items a side. The missing values therefore come from the zero variance
// and not from too few items, which is why the reason itself is compared.
TEST(TwoSamples, TwoConstantSamplesHaveADifferenceAndNoTest) {
  const TwoSampleTests tests =
      TestTwoSamples(SummaryOfItems(std::vector<real>{5, 5}), SummaryOfItems(std::vector<real>{2, 2, 2}), 0.95);
  // The difference needs only the two means, 5 − 2, so it is set before either test looks at the
  // spread.
  EXPECT_EQ(tests.difference.Value(), 3);
  // The list samples both tests and both effect sizes, since the pooled and the Welch figures
  // reach their zero-variance result by separate branches. Even Welch's degrees of freedom have no
  // value, as their formula would divide 0 by 0.
  for (const Estimate& figure : {tests.pooled.t, tests.pooled.twoSidedSignificance, tests.pooled.interval.low,
                                 tests.welch.t, tests.welch.degreesOfFreedom, tests.welch.interval.high,
                                 tests.cohenD, tests.hedgesG}) {
    EXPECT_EQ(figure.Reason(), NoValue::kZeroVariance);
  }
}

// The two halves swap the same samples to show that the cases are not symmetric: a zero variance
// below the line leaves the ratio undefined, while one above it gives a ratio that can still be
// tested.
TEST(VarianceRatio, ASecondSampleWithoutSpreadHasNoRatio) {
  const VarianceRatioTest constantSecond =
      TestVarianceRatio(SummaryOfItems(std::vector<real>{1, 2, 4}), SummaryOfItems(std::vector<real>{3, 3}), 0.95);
  // Sample 1 varies, with a variance of about 2.33, but the divisor is 0, so the ratio and the
  // upper limit carry the reason.
  EXPECT_EQ(constantSecond.ratio.Reason(), NoValue::kZeroVariance);
  EXPECT_EQ(constantSecond.interval.high.Reason(), NoValue::kZeroVariance);
  // A first sample without spread is a ratio of 0, as far from 1 as a ratio can be.
  const VarianceRatioTest constantFirst =
      TestVarianceRatio(SummaryOfItems(std::vector<real>{3, 3}), SummaryOfItems(std::vector<real>{1, 2, 4}), 0.95);
  // Here 0 is divided by about 2.33. The comparison is exact because a true 0 is expected, not
  // merely a small number.
  EXPECT_EQ(constantFirst.ratio.Value(), 0);
  EXPECT_EQ(constantFirst.twoSidedSignificance.Value(), 0);
}

}  // namespace
}  // namespace korvo
