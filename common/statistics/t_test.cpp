/*
 * Forms t, its two-sided significance and its interval from column summaries. TTestOf divides a
 * given difference by its standard error, while three other functions form t directly from one
 * sample, two samples or paired differences. TestOneSample runs the general division first, which
 * settles whether there is a t at all, then replaces t and the interval with the sample's own. A
 * figure that cannot be had carries a reason instead.
 */
#include "common/statistics/t_test.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "common/statistics/tails.h"

namespace korvo {

TTest TTestOf(const Estimate& difference, const Estimate& standardError, const Estimate& degreesOfFreedom,
              real confidence) {
  TTest test;
  test.degreesOfFreedom = degreesOfFreedom;
  // The first input without a value, in the order difference, standard error, degrees of freedom,
  // passes its reason to t, the significance and both interval ends.
  if (!difference.HasValue() || !standardError.HasValue() || !degreesOfFreedom.HasValue()) {
    const NoValue reason = !difference.HasValue()      ? difference.Reason()
                           : !standardError.HasValue() ? standardError.Reason()
                                                       : degreesOfFreedom.Reason();
    test.t = test.twoSidedSignificance = reason;
    test.interval = {reason, reason};
    return test;
  }
  if (standardError.Value() == 0) {
    test.t = test.twoSidedSignificance = NoValue::kZeroVariance;
    test.interval = {NoValue::kZeroVariance, NoValue::kZeroVariance};
    return test;
  }
  const real df = degreesOfFreedom.Value();
  test.t = difference.Value() / standardError.Value();
  if (test.t.HasValue()) test.twoSidedSignificance = StudentTTwoSidedTail(test.t.Value(), df);
  test.interval = TInterval(difference, standardError, df, confidence);
  return test;
}

real OneSampleT(const ColumnSummary& column, const DecimalReal& mu) {
  const real n = column.count;
  const real difference = static_cast<real>(MeanLess(column, mu));
  return difference * std::sqrt(n / VarianceOf(column));
}

real PooledT(const ColumnSummary& first, const ColumnSummary& second) {
  const real n1 = first.count;
  const real n2 = second.count;
  // Each sample spends one degree on its own mean: counts of 3 and 5 leave 6.
  const std::int32_t degrees = first.count + second.count - 2;
  const std::array<ColumnSummary, 2> both{first, second};
  const real pooledVariance = static_cast<real>(PooledSquaredDeviationsOf(both) / degrees);
  const real difference = static_cast<real>(MeanLess(first, second));
  return (difference / std::sqrt(1 / n1 + 1 / n2)) / std::sqrt(pooledVariance);
}

real PairedT(const ColumnSummary& differences) {
  const real n = differences.count;
  // n·Σd² − (Σd)², formed as n times the squared deviations.
  const real q = static_cast<real>(n * SquaredDeviationsOf(differences));
  // Equals mean · √n / SD: differences 1, 2, 3 give q = 3 · 2 = 6 and t = 6 / √(6 / 2) = 2√3. It
  // takes at least two items, as n − 1 divides.
  return static_cast<real>(n * MeanLess(differences, 0)) / std::sqrt(q / (n - 1));
}

void TakeT(TTest& test, real t) {
  // A t without a value keeps its reason, so what OneSampleT returns for a constant sample is
  // dropped.
  if (!test.t.HasValue()) return;
  test.t = t;
  test.twoSidedSignificance = test.t.HasValue() ? Estimate(StudentTTwoSidedTail(t, test.degreesOfFreedom.Value()))
                                                : test.t;
}

OneSampleTest TestOneSample(const ColumnSummary& column, const DecimalReal& mu, real confidence) {
  OneSampleTest result;
  result.sample = MeanIntervalOf(column, confidence);
  const MeanInterval& sample = result.sample;
  const Estimate meanLessMu = column.count > 0 ? Estimate(static_cast<real>(MeanLess(column, mu)))
                                               : Estimate(NoValue::kTooFewItems);
  const Estimate df = column.count > 1 ? Estimate(sample.degreesOfFreedom) : Estimate(NoValue::kTooFewItems);
  result.test = TTestOf(meanLessMu, sample.standardError, df, confidence);
  TakeT(result.test, OneSampleT(column, mu));
  // TTestOf's interval is about mean − mu and has no value for a constant sample.
  result.test.interval = sample.interval;
  // Without a standard deviation cohenD keeps its initial kTooFewItems.
  if (sample.standardDeviation.HasValue()) {
    result.cohenD = sample.standardDeviation.Value() > 0
                        ? Estimate(meanLessMu.Value() / sample.standardDeviation.Value())
                        : Estimate(NoValue::kZeroVariance);
  }
  return result;
}

}  // namespace korvo
