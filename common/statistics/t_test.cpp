#include "common/statistics/t_test.h"

#include <cmath>

#include "common/statistics/tails.h"

namespace korvo {

TTest TTestOf(const Estimate& difference, const Estimate& standardError, const Estimate& degreesOfFreedom,
              real confidence) {
  TTest test;
  test.degreesOfFreedom = degreesOfFreedom;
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

OneSampleTest TestOneSample(const ColumnSummary& column, real mu, real confidence) {
  OneSampleTest result;
  result.sample = MeanIntervalOf(column, confidence);
  const MeanInterval& sample = result.sample;
  const Estimate meanLessMu = column.count > 0 ? Estimate(static_cast<real>(MeanLess(column, mu)))
                                               : Estimate(NoValue::kTooFewItems);
  const Estimate df = column.count > 1 ? Estimate(sample.degreesOfFreedom) : Estimate(NoValue::kTooFewItems);
  result.test = TTestOf(meanLessMu, sample.standardError, df, confidence);
  result.test.interval = sample.interval;
  if (sample.standardDeviation.HasValue()) {
    result.cohenD = sample.standardDeviation.Value() > 0
                        ? Estimate(meanLessMu.Value() / sample.standardDeviation.Value())
                        : Estimate(NoValue::kZeroVariance);
  }
  return result;
}

}  // namespace korvo
