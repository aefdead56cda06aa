#pragma once
// ttest's further results, one function a test: the figures a report gives beyond t and
// its one-sided significance, with the exact two-sided significance and the intervals.

#include <span>

#include "common/report/further_results.h"
#include "tests/samples/samples.h"

namespace korvo {

FurtherResults OneMeanFurtherResults(const ColumnSummary& sample, const DecimalReal& mu, real confidencePercent);
FurtherResults TwoSamplesFurtherResults(const TwoSamples& samples, real confidencePercent);
FurtherResults CorrelatedSamplesFurtherResults(const PairSummary& pairs, real confidencePercent);

}  // namespace korvo
