#pragma once
// The Brown–Forsythe test of equal variances: the one-way analysis of variance of each
// item's absolute deviation from its own group's median.

#include <span>

#include "common/numbers/numbers.h"
#include "common/statistics/estimate.h"

namespace korvo {

// Two groups or more, each of at most 32767 items; F with k − 1 and N − k degrees of
// freedom. No value with fewer than two groups, no degrees of freedom within the groups,
// or deviations that do not vary within any group (every group's items equally spread).
FTest BrownForsytheTest(std::span<const std::span<const real>> groups);

}  // namespace korvo
