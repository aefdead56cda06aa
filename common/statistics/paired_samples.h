#pragma once
// X,Y pairs: the t test of the mean of the differences X − Y, the standardized mean
// difference and the correlation of X and Y.

#include <cstdint>
#include <span>

#include "common/numbers/numbers.h"
#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"

namespace korvo {

struct PairedTest {
  std::int32_t pairs = 0;
  Estimate meanDifference = NoValue::kTooFewItems;  // of X − Y
  Estimate sdDifference = NoValue::kTooFewItems;
  TTest test;  // n − 1 degrees of freedom; the interval is of the mean difference
  Estimate cohenDz = NoValue::kTooFewItems;      // mean difference / SD of the differences
  Estimate correlation = NoValue::kTooFewItems;  // Pearson's r of X and Y
};

// The differences X − Y of the pairs as the items gave them, with their digits where known;
// x and y hold the pairs' two values in pair order for their correlation, at most 32767 of
// them; spans of unlike sizes, or of another count, are no pairs and have no figures.
PairedTest TestPairs(const ColumnSummary& differences, std::span<const real> x, std::span<const real> y,
                     real confidence);
// The differences of pairs held as reals alone.
ColumnSummary DifferencesOf(std::span<const real> x, std::span<const real> y);

}  // namespace korvo
