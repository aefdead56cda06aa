#pragma once
// A column's mean with its spread and the t interval of the mean, from the column alone:
// one sample's, a group's or a condition's.

#include <cstdint>
#include <span>

#include "common/numbers/numbers.h"
#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"

namespace korvo {

// The summary of items held in memory, through the stable sums. At most 32767 items, the
// bound of every count the programs read.
ColumnSummary SummaryOfItems(std::span<const real> items);

struct MeanInterval {
  std::int32_t items = 0;
  Estimate mean = NoValue::kTooFewItems;
  Estimate standardDeviation = NoValue::kTooFewItems;
  Estimate standardError = NoValue::kTooFewItems;
  std::int32_t degreesOfFreedom = 0;  // n - 1
  Interval interval;                  // mean ± t(df) · standard error
};

// At a confidence level given as a fraction (0.95). A constant column has its mean, a
// standard deviation of 0 and an interval of the mean alone; one item has no spread.
MeanInterval MeanIntervalOf(const ColumnSummary& column, real confidence);

// mean ± t(df) · standardError: the half width from the upper quantile of t.
Interval TInterval(const Estimate& centre, const Estimate& standardError, real degreesOfFreedom, real confidence);

}  // namespace korvo
