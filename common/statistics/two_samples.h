#pragma once
// Two independent samples: the pooled-variance t test and Welch's separate-variances test
// of the difference of means, and the standardized difference.

#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"
#include "common/statistics/mean_interval.h"

namespace korvo {

struct TwoSampleTests {
  MeanInterval first;
  MeanInterval second;
  Estimate difference = NoValue::kTooFewItems;  // mean 1 − mean 2
  TTest pooled;  // n1 + n2 − 2 degrees of freedom
  TTest welch;   // the Welch–Satterthwaite degrees of freedom
  Estimate cohenD = NoValue::kTooFewItems;   // difference / pooled SD
  Estimate hedgesG = NoValue::kTooFewItems;  // d · (1 − 3 / (4 (n1 + n2) − 9))
};

TwoSampleTests TestTwoSamples(const ColumnSummary& first, const ColumnSummary& second, real confidence);

}  // namespace korvo
