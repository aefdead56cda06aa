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

// The t of each test as its described results show it; the further results take the same.
// Of one sample against mu, of two samples through their pooled variance, and of pairs
// through their differences. Each only where the spread it divides by is not 0.
real OneSampleT(const ColumnSummary& column, const DecimalReal& mu);
real PooledT(const ColumnSummary& first, const ColumnSummary& second);
real PairedT(const ColumnSummary& differences);

// The test's t and its two-sided significance taken from `t`, where the test has one.
void TakeT(TTest& test, real t);

struct OneSampleTest {
  MeanInterval sample;  // mean, SD, standard error, the interval of the mean
  TTest test;           // of mean − mu; its interval is of the mean itself, as the sample's
  Estimate cohenD = NoValue::kTooFewItems;  // (mean − mu) / SD
};

OneSampleTest TestOneSample(const ColumnSummary& column, const DecimalReal& mu, real confidence);

}  // namespace korvo
