#pragma once
// The t test of a difference against 0 from its standard error, and the one-sample test of
// a mean against a value: the figures a report gives beyond t itself.

#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"
#include "common/statistics/mean_interval.h"

namespace korvo {

// t = difference / standard error with its two-sided significance and the t interval of
// the difference. A standard error of 0 leaves t, its significance and the interval
// without a value (kZeroVariance).
TTest TTestOf(const Estimate& difference, const Estimate& standardError, const Estimate& degreesOfFreedom,
              real confidence);

struct OneSampleTest {
  MeanInterval sample;  // mean, SD, standard error, the interval of the mean
  TTest test;           // of mean − mu; its interval is of the mean itself, as the sample's
  Estimate cohenD = NoValue::kTooFewItems;  // (mean − mu) / SD
};

OneSampleTest TestOneSample(const ColumnSummary& column, real mu, real confidence);

}  // namespace korvo
