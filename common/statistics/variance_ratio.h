#pragma once
// The ratio of two samples' variances, its interval and its two-sided significance by the
// F distribution with n1 − 1 and n2 − 1 degrees of freedom.

#include <cstdint>

#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"

namespace korvo {

struct VarianceRatioTest {
  Estimate firstVariance = NoValue::kTooFewItems;
  Estimate secondVariance = NoValue::kTooFewItems;
  Estimate ratio = NoValue::kTooFewItems;  // sample 1's variance over sample 2's
  std::int32_t numeratorDf = 0;
  std::int32_t denominatorDf = 0;
  Interval interval;  // of the ratio of the populations' variances
  Estimate twoSidedSignificance = NoValue::kTooFewItems;  // twice the nearer tail, at most 1
};

VarianceRatioTest TestVarianceRatio(const ColumnSummary& first, const ColumnSummary& second, real confidence);

}  // namespace korvo
