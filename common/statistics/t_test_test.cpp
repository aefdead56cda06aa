/*
 * Checks the one-sample t test against stored reference figures and against small samples that can
 * be worked by hand. The parameterized test looks up a column, its mu and the expected figures by
 * case name. The others cover a constant sample, a single item and items far from zero, where a
 * figure must have a known value or a particular reason for having none.
 */
#include "common/statistics/t_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/statistics/testdata/reference_figures.h"

namespace korvo {
namespace {

using testbench::ComputedFigures;

class OneSampleReference : public testing::TestWithParam<std::string> {};

TEST_P(OneSampleReference, EveryFigure) {
  const std::vector<real> items = testbench::ReferenceColumns(GetParam()).at(0);
  // mu is read from the reference figures themselves, so the test runs against the same value they
  // were worked out for.
  const real mu = testbench::ReferenceFigures(GetParam()).at("mu");
  const OneSampleTest result = TestOneSample(SummaryOfItems(items), DecimalReal{mu}, 0.95);
  // Student's t is symmetric, so the one-sided figure below is half of this: 0.04 two-sided is
  // 0.02 on the side where t falls.
  const real twoSided = result.test.twoSidedSignificance.Value();
  testbench::ExpectReferenceFigures(GetParam(),
                                    ComputedFigures{{"mu", mu},
                                                    {"mean", result.sample.mean},
                                                    {"sd", result.sample.standardDeviation},
                                                    {"se", result.sample.standardError},
                                                    {"t", result.test.t},
                                                    {"df", result.test.degreesOfFreedom},
                                                    {"p two-sided", twoSided},
                                                    {"p one-sided", twoSided / 2},
                                                    {"ci low", result.test.interval.low},
                                                    {"ci high", result.test.interval.high},
                                                    {"cohen d", result.cohenD}},
                                    1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneSampleReference, testing::Values("one_sample_sleep1", "one_sample_precip"));

TEST(OneSample, AConstantSampleHasNoTAndNoStandardizedDifference) {
  // The mean is 1 above mu but the standard error is 0, so the quotient would be 1 / 0; TTestOf
  // gives kZeroVariance before dividing.
  const OneSampleTest result = TestOneSample(SummaryOfItems(std::vector<real>{4, 4, 4}), DecimalReal{3}, 0.95);
  EXPECT_EQ(result.sample.mean.Value(), 4);
  EXPECT_EQ(result.sample.standardDeviation.Value(), 0);
  EXPECT_EQ(result.test.t.Reason(), NoValue::kZeroVariance);
  EXPECT_EQ(result.test.twoSidedSignificance.Reason(), NoValue::kZeroVariance);
  EXPECT_EQ(result.cohenD.Reason(), NoValue::kZeroVariance);
  // The interval of a mean the sample shows no spread about is the mean alone.
  EXPECT_EQ(result.test.interval.low.Value(), 4);
  EXPECT_EQ(result.test.interval.high.Value(), 4);
}

TEST(OneSample, OneItemHasAMeanAndNothingElse) {
  // The difference from mu is known, 7.5, yet one item leaves n − 1 = 0 degrees of freedom, so the
  // standard error's reason reaches t and its significance.
  const OneSampleTest result = TestOneSample(SummaryOfItems(std::vector<real>{7.5}), DecimalReal{0}, 0.95);
  EXPECT_EQ(result.sample.mean.Value(), 7.5);
  for (const Estimate& figure : {result.sample.standardDeviation, result.sample.standardError, result.test.t,
                                 result.test.twoSidedSignificance, result.test.interval.low, result.cohenD}) {
    EXPECT_EQ(figure.Reason(), NoValue::kTooFewItems);
  }
}

// Items that differ only far below their size: the raw sums would leave no digits of the
// spread, the stable sums keep them all (mean 1e9 + 2, SD 1, so t = 2 √3 against 1e9).
TEST(OneSample, KeepsTheDigitsOfItemsFarFromZero) {
  // The deviations −1, 0, 1 have squares summing to 2, and 2 / (3 − 1) = 1. The raw squares are
  // near 1e18, where neighbouring doubles are 128 apart.
  const OneSampleTest result = TestOneSample(SummaryOfItems(std::vector<real>{1e9 + 1, 1e9 + 2, 1e9 + 3}), DecimalReal{1e9}, 0.99);
  EXPECT_DOUBLE_EQ(result.sample.standardDeviation.Value(), 1);
  EXPECT_DOUBLE_EQ(result.test.t.Value(), 2 * std::sqrt(3.0));
  // (mean − mu) / SD = 2 / 1; t is this times √n, here √3.
  EXPECT_DOUBLE_EQ(result.cohenD.Value(), 2);
  // t(2) at 0.995 is 9.924843200918: the 99 % interval is 1e9 + 2 ± 9.9248 / √3.
  EXPECT_NEAR(result.test.interval.high.Value() - 1e9, 2 + 9.924843200918 / std::sqrt(3.0), 1e-6);
}

}  // namespace
}  // namespace korvo
