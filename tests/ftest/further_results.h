#pragma once
// ftest's further results: both variances, the ratio of sample 1's to sample 2's with its
// interval and exact two-sided significance, and the Brown-Forsythe test of equal
// variances, which does not take the samples as normal.

#include "common/report/further_results.h"
#include "tests/samples/samples.h"

namespace korvo {

// The samples with their items.
FurtherResults FtestFurtherResults(const TwoSamples& samples, real confidencePercent);

}  // namespace korvo
