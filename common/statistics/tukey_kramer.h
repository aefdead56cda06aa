#pragma once
// Every pair of groups compared by the Tukey–Kramer method: the difference of their means
// with a simultaneous interval and a significance adjusted for all the pairs, both by the
// studentized range of k means with N − k degrees of freedom.

#include <cstdint>
#include <span>
#include <vector>

#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"

namespace korvo {

struct PairComparison {
  std::int16_t first = 0;   // i, from 0
  std::int16_t second = 0;  // j > i
  Estimate difference = NoValue::kTooFewItems;  // mean j − mean i
  Interval interval;                            // simultaneous, at the confidence level
  Estimate adjustedSignificance = NoValue::kTooFewItems;
};

// The k (k − 1) / 2 pairs in the order (0,1), (0,2) ... (0,k−1), (1,2) ... (k−2,k−1). With
// one group, none; a pooled variance of zero or no degrees of freedom within the groups
// leaves every pair's interval and significance without a value.
std::vector<PairComparison> TukeyKramer(std::span<const ColumnSummary> groups, real confidence);

}  // namespace korvo
