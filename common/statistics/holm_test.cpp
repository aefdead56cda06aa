/*
 * Checks HolmAdjusted on small families worked out by hand, covering the multipliers, the running
 * maximum, the cap at 1, an estimate without a value and an empty family. Expected figures stand
 * in the order of the input, not of the sorted significances.
 */
#include "common/statistics/holm.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvo {
namespace {

// A missing value becomes -1, which no adjusted significance here can equal, so it fails a
// comparison instead of passing unseen.
std::vector<real> ValuesOf(const std::vector<Estimate>& estimates) {
  std::vector<real> values;
  for (const Estimate& estimate : estimates) values.push_back(estimate.HasValue() ? estimate.Value() : -1);
  return values;
}

TEST(Holm, StepsDownAndNeverFallsBelowTheStepBefore) {
  // Sorted 0.005, 0.01, 0.03, 0.04 times 4, 3, 2, 1: 0.02, 0.03, 0.06 and 0.04 kept at 0.06.
  const std::vector<Estimate> p = {0.01, 0.04, 0.03, 0.005};
  const std::vector<real> adjusted = ValuesOf(HolmAdjusted(p));
  const std::vector<real> expected = {0.03, 0.06, 0.06, 0.02};
  ASSERT_EQ(adjusted.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-17) << i;
}

TEST(Holm, CapsAtOneAndLeavesOutWhatHasNoValue) {
  const std::vector<Estimate> p = {0.6, NoValue::kZeroVariance, 0.2};
  const std::vector<Estimate> adjusted = HolmAdjusted(p);
  EXPECT_EQ(adjusted[1].Reason(), NoValue::kZeroVariance);
  // A family of two: 0.2 · 2 and 0.6 · 1 kept at 0.6.
  EXPECT_DOUBLE_EQ(adjusted[2].Value(), 0.4);
  EXPECT_DOUBLE_EQ(adjusted[0].Value(), 0.6);
  // 0.5 · 3 and 0.7 · 2 are capped at 1; 0.9 · 1 is raised to the 1 before it.
  const std::vector<Estimate> large = {0.5, 0.7, 0.9};
  EXPECT_EQ(ValuesOf(HolmAdjusted(large)), (std::vector<real>{1, 1, 1}));
  EXPECT_TRUE(HolmAdjusted({}).empty());
}

}  // namespace
}  // namespace korvo
