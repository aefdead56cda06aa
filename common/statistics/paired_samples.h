#pragma once
// X,Y pairs: the t test of the mean of the differences X − Y, the standardized mean
// difference and the correlation of X and Y.

#include <cstdint>
#include <span>

#include "common/numbers/numbers.h"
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

// x and y hold the pairs' two values in pair order, at most 32767 of them; spans of unlike
// sizes are no pairs and have no figures.
PairedTest TestPairs(std::span<const real> x, std::span<const real> y, real confidence);

}  // namespace korvo
