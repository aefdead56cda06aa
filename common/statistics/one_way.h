#pragma once
// The further results of a one-way analysis of variance between groups: each group's mean
// and interval, the analysis's own F with its exact significance, the share of the variation
// the groups explain, and Welch's analysis, which does not take the variances as equal.

#include <span>
#include <vector>

#include "common/statistics/column_summary.h"
#include "common/statistics/estimate.h"
#include "common/statistics/mean_interval.h"

namespace korvo {

struct OneWayResults {
  std::vector<MeanInterval> groups;  // each from its own column alone
  FTest analysis;                    // between / within, k − 1 and N − k
  Estimate etaSquared = NoValue::kOneGroup;    // SSB / SST
  Estimate omegaSquared = NoValue::kOneGroup;  // (SSB − (k − 1) MSW) / (SST + MSW)
  FTest welch;                                 // both degrees of freedom; the second not whole
};

// The two rows of an analysis of variance that its F ratio is formed from: the groups' (or
// conditions') sum of squares and the error's, within the groups or the residual.
struct VarianceTable {
  long double effect = 0;
  long double error = 0;
  std::int64_t effectDf = 0;
  std::int64_t errorDf = 0;
};
// (effect / effectDf) / (error / errorDf), as the described table forms it.
real RatioOf(const VarianceTable& table);
// The table's F with its exact tail. No value with fewer than two groups, no degrees of
// freedom for the error, or an error sum of squares of 0.
FTest FTestOfTable(const VarianceTable& table);

// The analysis of variance of the groups: between-groups over within-groups mean square.
VarianceTable OneWayTableOf(std::span<const ColumnSummary> groups);
FTest OneWayAnalysisOf(std::span<const ColumnSummary> groups);

// With the table its described results show (OneWayTableOf the groups where there are none).
OneWayResults OneWayFurtherResults(std::span<const ColumnSummary> groups, const VarianceTable& table,
                                   real confidence);

}  // namespace korvo
