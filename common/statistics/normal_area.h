#pragma once
// The standard score of a value of a normal distribution and the areas beyond it.

#include "common/numbers/numbers.h"
#include "common/statistics/estimate.h"

namespace korvo {

struct NormalArea {
  Estimate z = NoValue::kZeroVariance;  // (X − mean) / SD
  Estimate lowerTail = NoValue::kZeroVariance;  // Φ(z)
  Estimate twoSidedArea = NoValue::kZeroVariance;  // P(|Z| > |z|)
};

// A standard deviation that is not above 0 has no standard score.
NormalArea NormalAreaOf(real x, real mean, real standardDeviation);

}  // namespace korvo
