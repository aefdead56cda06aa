/*
 * Checks the paired t test and correlation against reference figures and small cases worked by
 * hand. One helper forms the differences from two columns and passes them on with the columns
 * themselves, so a case exercises both functions together. The cases without a value check the
 * reason an estimate carries, since t and the correlation can each fail while the other stands.
 */
#include "common/statistics/paired_samples.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/statistics/testdata/reference_figures.h"

namespace korvo {
namespace {

// The pairs' test with their differences formed from the reals.
PairedTest PairsOf(const std::vector<real>& x, const std::vector<real>& y) {
  // Spans of unlike sizes reach DifferencesOf before TestPairs, so both must accept them. The 0.95
  // sets the interval that the reference's ci low and ci high are compared with.
  return TestPairs(DifferencesOf(x, y), x, y, 0.95);
}

TEST(PairedSamples, EveryReferenceFigure) {
  const std::vector<std::vector<real>> columns = testbench::ReferenceColumns("paired_sleep");
  // The order matters: swapping the columns would turn the signs of the mean difference, t and dz,
  // and swap and negate the interval's ends.
  const PairedTest result = PairsOf(columns.at(0), columns.at(1));
  testbench::ExpectReferenceFigures("paired_sleep",
                                    {{"mean difference", result.meanDifference},
                                     {"sd difference", result.sdDifference},
                                     {"t", result.test.t},
                                     {"df", result.test.degreesOfFreedom},
                                     {"p two-sided", result.test.twoSidedSignificance},
                                     {"ci low", result.test.interval.low},
                                     {"ci high", result.test.interval.high},
                                     {"cohen dz", result.cohenDz},
                                     {"correlation r", result.correlation}},
                                    1e-9);
}

TEST(PairedSamples, EqualDifferencesHaveNoTest) {
  // Y is X less 2 at every pair: the differences do not vary, X and Y correlate wholly.
  const PairedTest result = PairsOf(std::vector<real>{3, 7, 8}, std::vector<real>{1, 5, 6});
  EXPECT_EQ(result.meanDifference.Value(), 2);
  // The SD of the differences 2, 2, 2 is 0, and both t and dz would divide by it.
  EXPECT_EQ(result.test.t.Reason(), NoValue::kZeroVariance);
  EXPECT_EQ(result.cohenDz.Reason(), NoValue::kZeroVariance);
  // Both sides deviate from their means by −3, 1, 2, so r = 14 / √(14 · 14) = 1.
  EXPECT_DOUBLE_EQ(result.correlation.Value(), 1);
}

TEST(PairedSamples, AConstantSideHasNoCorrelation) {
  const PairedTest result = PairsOf(std::vector<real>{1, 2, 4}, std::vector<real>{5, 5, 5});
  // The differences −4, −3, −1 vary although Y does not.
  EXPECT_TRUE(result.test.t.HasValue());
  EXPECT_EQ(result.correlation.Reason(), NoValue::kZeroVariance);
  // A single pair has no spread either, but the reason given must be the count.
  EXPECT_EQ(PairsOf(std::vector<real>{1}, std::vector<real>{2}).correlation.Reason(), NoValue::kTooFewItems);
  const PairedTest unlike = PairsOf(std::vector<real>{1, 2, 3}, std::vector<real>{2, 4});
  EXPECT_EQ(unlike.pairs, 0);
  EXPECT_FALSE(unlike.meanDifference.HasValue());
}

// Pairs far from zero whose co-moment is small against their squares: r = 0.6 exactly for
// x = (0, 1, 2, 3), y = (1, 0, 3, 2) about any shift.
TEST(PairedSamples, TheCorrelationKeepsItsDigitsFarFromZero) {
  // The squares are near 1e24, where neighbouring doubles lie about 1e8 apart, while the co-moment
  // is 3 and each side's squared deviations sum to 5: r = 3 / 5 survives only if deviations are
  // taken before multiplying.
  const real shift = 1e12;
  const PairedTest result = PairsOf(std::vector<real>{shift, shift + 1, shift + 2, shift + 3},
                                    std::vector<real>{shift + 1, shift, shift + 3, shift + 2});
  EXPECT_NEAR(result.correlation.Value(), 0.6, 1e-12);
}

}  // namespace
}  // namespace korvo
