#pragma once
// anovarep's further results: each condition's mean and interval, the share of the
// variation the conditions explain, Mauchly's test of sphericity with the corrections of
// the F test when it fails, and every pair of conditions by paired t tests with Holm's
// adjustment.

#include "anova/analysis.h"
#include "common/report/further_results.h"

namespace korvo {

// The columns with their kept items, one count for every column, and the analysis's table as
// the described results show it.
FurtherResults AnovarepFurtherResults(const ColumnTotals& totals, const AnovaTable& table, real confidencePercent);

}  // namespace korvo
