#include "common/statistics/variance_ratio.h"

#include <algorithm>

#include "common/statistics/tails.h"

namespace korvo {

// The ratio over its F distribution with n1 − 1 and n2 − 1 degrees of freedom, the interval
// by inverting it at both ends, the significance as twice the nearer tail.
VarianceRatioTest TestVarianceRatio(const ColumnSummary& first, const ColumnSummary& second, real confidence) {
  VarianceRatioTest test;
  if (first.count >= 2) test.firstVariance = VarianceOf(first);
  if (second.count >= 2) test.secondVariance = VarianceOf(second);
  if (!test.firstVariance.HasValue() || !test.secondVariance.HasValue()) return test;
  if (test.secondVariance.Value() == 0) {
    test.ratio = test.twoSidedSignificance = NoValue::kZeroVariance;
    test.interval = {NoValue::kZeroVariance, NoValue::kZeroVariance};
    return test;
  }
  test.numeratorDf = first.count - 1;
  test.denominatorDf = second.count - 1;
  const real ratio = test.firstVariance.Value() / test.secondVariance.Value();
  test.ratio = ratio;
  if (!test.ratio.HasValue()) return test;
  const real a = test.numeratorDf;
  const real b = test.denominatorDf;
  const real tail = TailBeyondEachEnd(confidence);
  test.interval = {ratio / FUpperQuantile(tail, a, b), ratio / FUpperQuantile(1 - tail, a, b)};
  test.twoSidedSignificance = std::min(2 * std::min(FLowerTail(ratio, a, b), FUpperTail(ratio, a, b)), 1.0);
  return test;
}

}  // namespace korvo
