#pragma once
// anova's further results: each group's items, mean and interval, the share of the
// variation the groups explain, the Brown-Forsythe test of equal variances, Welch's
// analysis, which does not take them as equal, and every pair of groups by Tukey-Kramer.

#include "anova/analysis.h"
#include "common/report/further_results.h"

namespace korvo {

// The columns with their kept items, and the analysis's table as the described results show it.
FurtherResults AnovaFurtherResults(const ColumnTotals& totals, const AnovaTable& table, real confidencePercent);

}  // namespace korvo
